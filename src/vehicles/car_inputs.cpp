/*
 * Builds the kart's input actions from a JSON asset, adds further bindings in code and forwards
 * queries to that asset. The constructor looks up the map and its four actions once and keeps
 * plain pointers, which are valid only while asset_ lives; reset_ depends on extras_ in the same
 * way. Enable and Disable on the wrapper switch both assets, whereas those on carAction switch
 * only the file's map and leave reset alone. After Dispose the accessors give null and the queries
 * give empty results.
 */
#include "vehicles/car_inputs.hpp"

#include <fstream>
#include <sstream>

#include "platform/base/log.hpp"

namespace tricircuit {
namespace {

// The file's map and actions, or (when the file lacks them) empty ones made here with an error naming
// the file, so the kart still listens to the bindings added below.
engine::InputAction* Action(engine::InputActionMap& map, const std::string& name, engine::InputActionType type,
                            const std::string& file) {
    // The type is used only for an action made here; one found in the file keeps its own.
    if (engine::InputAction* found = map.FindAction(name)) return found;
    engine::Log::Error(file + ": the map \"carAction\" has no action \"" + name + "\"");
    return &map.AddAction(name, type);
}

std::unique_ptr<engine::InputActionAsset> Load(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) engine::Log::Error(file + ": the kart's input bindings could not be read");
    std::ostringstream text;
    text << in.rdbuf();
    // Copying through rdbuf does not change the state of the stream, so this test still tells
    // whether the file opened. On failure the empty object gives an asset without a map, and the
    // constructor then adds the map and the four actions, logging an error for each.
    return engine::InputActionAsset::FromJson(in ? text.str() : "{}", file);
}

}  // namespace

CarInputs::CarInputs(const std::filesystem::path& assetDir) {
    const std::string file = (assetDir / kFile).string();
    asset_ = Load(file);
    carActionMap_ = asset_->FindActionMap("carAction");
    if (!carActionMap_) {
        engine::Log::Error(file + ": no action map \"carAction\"");
        carActionMap_ = &asset_->AddActionMap("carAction");
    }
    moveH_ = Action(*carActionMap_, "moveH", engine::InputActionType::PassThrough, file);
    moveV_ = Action(*carActionMap_, "moveV", engine::InputActionType::Button, file);
    brake_ = Action(*carActionMap_, "brake", engine::InputActionType::Button, file);
    up_down_ = Action(*carActionMap_, "up_down", engine::InputActionType::Button, file);
    // Putting the kart back on the road: R, a game-pad's north button, or the virtual control "reset". It
    // lives beside the file's asset, which keeps exactly the actions the file lists.
    extras_ = std::make_unique<engine::InputActionAsset>();
    reset_ = &extras_->AddActionMap("kartExtras").AddAction("reset", engine::InputActionType::Button);
    reset_->AddBinding("<Keyboard>/r");
    reset_->AddBinding("<Gamepad>/buttonNorth");
    reset_->AddBinding("<Virtual>/reset");

    // Phones, pads and the autopilot drive through the same two actions. These sit beside the
    // file's own bindings, which stay exactly as the file lists them.
    moveH_->AddCompositeBinding("1DAxis")
        .With("negative", "<Keyboard>/leftArrow")
        .With("positive", "<Keyboard>/rightArrow");
    moveH_->AddBinding("<Gamepad>/leftStick/x");
    moveH_->AddBinding("<Virtual>/moveH");
    moveV_->AddCompositeBinding("1DAxis")
        .With("negative", "<Keyboard>/downArrow")
        .With("positive", "<Keyboard>/upArrow");
    moveV_->AddCompositeBinding("1DAxis")
        .With("negative", "<Gamepad>/leftTrigger")
        .With("positive", "<Gamepad>/rightTrigger");
    moveV_->AddBinding("<Virtual>/moveV");
}

CarInputs::~CarInputs() { Dispose(); }

// Also run by the destructor, so a second call must do no harm. The pointers into the assets are
// cleared with them, as they would otherwise dangle, and the handler ids are dropped without
// Remove because their events are gone.
void CarInputs::Dispose() {
    asset_.reset();
    extras_.reset();
    carActionMap_ = nullptr;
    moveH_ = moveV_ = brake_ = up_down_ = reset_ = nullptr;
    carActionActionsCallbackInterface_ = nullptr;
    handlerIds_ = {};
}

std::optional<engine::InputBinding> CarInputs::bindingMask() const {
    return asset_ ? asset_->bindingMask() : std::nullopt;
}

// Reaches only the file's asset: a mask does not filter the reset bindings, and SetDevices does
// not limit them either.
void CarInputs::SetBindingMask(std::optional<engine::InputBinding> mask) {
    if (asset_) asset_->SetBindingMask(std::move(mask));
}

std::optional<std::vector<engine::InputDevice>> CarInputs::devices() const {
    return asset_ ? asset_->devices() : std::nullopt;
}

void CarInputs::SetDevices(std::optional<std::vector<engine::InputDevice>> devices) {
    if (asset_) asset_->SetDevices(std::move(devices));
}

std::vector<engine::InputControlScheme> CarInputs::controlSchemes() const {
    return asset_ ? asset_->controlSchemes() : std::vector<engine::InputControlScheme>{};
}

std::vector<engine::InputBinding> CarInputs::bindings() const {
    return asset_ ? asset_->bindings() : std::vector<engine::InputBinding>{};
}

bool CarInputs::Contains(const engine::InputAction* action) const { return asset_ && asset_->Contains(action); }

// Lists the file asset's actions, so reset is not among them; Contains and FindAction do not see
// it either.
std::vector<engine::InputAction*> CarInputs::actions() const {
    return asset_ ? asset_->actions() : std::vector<engine::InputAction*>{};
}

engine::InputAction* CarInputs::FindAction(const std::string& nameOrId, bool throwIfNotFound) const {
    if (!asset_) return nullptr;
    return asset_->FindAction(nameOrId, throwIfNotFound);
}

int CarInputs::FindBinding(const engine::InputBinding& mask, engine::InputAction*& action) const {
    // Cleared first so that a disposed wrapper returns -1 with a null action, not whatever the
    // caller's pointer held before.
    action = nullptr;
    return asset_ ? asset_->FindBinding(mask, action) : -1;
}

void CarInputs::Enable() {
    if (asset_) asset_->Enable();
    if (extras_) extras_->Enable();
}

void CarInputs::Disable() {
    if (asset_) asset_->Disable();
    if (extras_) extras_->Disable();
}

void CarInputs::CarActionActions::Enable() {
    if (Get()) Get()->Enable();
}

void CarInputs::CarActionActions::Disable() {
    if (Get()) Get()->Disable();
}

bool CarInputs::CarActionActions::enabled() const { return Get() && Get()->enabled(); }

// The handlers keep a plain pointer to the interface, so it must outlive its registration: pass
// null, or call Dispose, before destroying it. Passing the same interface again does not double
// its calls, because the old handlers are removed first.
void CarInputs::CarActionActions::SetCallbacks(ICarActionActions* instance) {
    CarInputs& w = wrapper_;
    if (!w.asset_) return;
    engine::InputAction* const actions[] = {w.moveH_, w.moveV_, w.brake_, w.up_down_};
    // A non-null interface is the sign that handlerIds_ holds live ids. They are removed in the
    // order they were added, three per action: brake, at index 2, owns ids 6 to 8.
    if (w.carActionActionsCallbackInterface_) {
        std::size_t i = 0;
        for (engine::InputAction* a : actions) {
            a->started.Remove(w.handlerIds_[i++]);
            a->performed.Remove(w.handlerIds_[i++]);
            a->cancelled.Remove(w.handlerIds_[i++]);
        }
        w.handlerIds_ = {};
    }
    w.carActionActionsCallbackInterface_ = instance;
    if (!instance) return;
    using Handler = void (ICarActionActions::*)(const engine::CallbackContext&);
    // Must stay in the same order as actions above, since the loop pairs the two arrays by index.
    const Handler handlers[] = {&ICarActionActions::OnMoveH, &ICarActionActions::OnMoveV, &ICarActionActions::OnBrake,
                                &ICarActionActions::OnUp_down};
    std::size_t i = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        // The member pointer is captured by value because the handlers array is gone once this
        // method returns.
        auto call = [instance, h = handlers[k]](const engine::CallbackContext& c) { (instance->*h)(c); };
        w.handlerIds_[i++] = actions[k]->started.Add(call);
        w.handlerIds_[i++] = actions[k]->performed.Add(call);
        w.handlerIds_[i++] = actions[k]->cancelled.Add(call);
    }
}

}  // namespace tricircuit
