#include "vehicles/car_inputs.hpp"

#include <string_view>

namespace tricircuit {
namespace {

constexpr std::string_view kCarInputsJson = R"json({
    "name": "carInputs",
    "maps": [
        {
            "name": "carAction",
            "id": "d0e29681-3071-440b-b9a8-e57cbfaab2d8",
            "actions": [
                {"name": "moveH", "type": "PassThrough", "id": "cf26ad67-3c17-46da-b059-a5fa749e3b59",
                 "expectedControlType": "", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "moveV", "type": "Button", "id": "47f7ebdb-f761-49ec-bec2-e73de38d5330",
                 "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "brake", "type": "Button", "id": "574b4719-547c-452e-a5c4-936e1e9eaad7",
                 "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "up_down", "type": "Button", "id": "8711f2c9-d960-4b04-a38c-4ea13b35c2a5",
                 "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false}
            ],
            "bindings": [
                {"name": "horizontal", "id": "27c57255-1364-439d-bc03-2ffaf17684e3", "path": "1DAxis",
                 "interactions": "Press", "processors": "Clamp(min=-2,max=2)", "groups": "", "action": "moveH",
                 "isComposite": true, "isPartOfComposite": false},
                {"name": "Negative", "id": "b3a06630-26e9-47c7-b349-1faadbc91118", "path": "<Keyboard>/a",
                 "interactions": "", "processors": "", "groups": "", "action": "moveH",
                 "isComposite": false, "isPartOfComposite": true},
                {"name": "Positive", "id": "8938f0d9-2869-4a20-b70b-43b97fc061d6", "path": "<Keyboard>/d",
                 "interactions": "", "processors": "", "groups": "", "action": "moveH",
                 "isComposite": false, "isPartOfComposite": true},
                {"name": "vertical", "id": "b82acc53-5620-4a87-bbd7-993a693edfea", "path": "1DAxis",
                 "interactions": "", "processors": "", "groups": "", "action": "moveV",
                 "isComposite": true, "isPartOfComposite": false},
                {"name": "negative", "id": "6b6861e5-0afd-4eac-bf1e-b1283d8df1a6", "path": "<Keyboard>/s",
                 "interactions": "", "processors": "", "groups": "", "action": "moveV",
                 "isComposite": false, "isPartOfComposite": true},
                {"name": "positive", "id": "c9017e01-a7df-4e25-ac3b-47912787e978", "path": "<Keyboard>/w",
                 "interactions": "", "processors": "", "groups": "", "action": "moveV",
                 "isComposite": false, "isPartOfComposite": true},
                {"name": "jump", "id": "e2473e23-d0a2-4d81-868d-c25a09f69c64", "path": "1DAxis(minValue=0)",
                 "interactions": "", "processors": "", "groups": "", "action": "brake",
                 "isComposite": true, "isPartOfComposite": false},
                {"name": "negative", "id": "aae99b0e-8e1b-44dc-b6b9-61b861e73c33", "path": "",
                 "interactions": "", "processors": "", "groups": "", "action": "brake",
                 "isComposite": false, "isPartOfComposite": true},
                {"name": "positive", "id": "681fb416-648f-4479-965c-6f3b7a1319e0", "path": "<Keyboard>/space",
                 "interactions": "", "processors": "", "groups": "", "action": "brake",
                 "isComposite": false, "isPartOfComposite": true},
                {"name": "yAxis", "id": "52313d49-7efb-4988-a074-e91ef7b27e42", "path": "1DAxis",
                 "interactions": "", "processors": "", "groups": "", "action": "up_down",
                 "isComposite": true, "isPartOfComposite": false},
                {"name": "negative", "id": "0210850f-52f2-449f-aa69-6c84ed0270fa", "path": "<Mouse>/rightButton",
                 "interactions": "", "processors": "", "groups": "", "action": "up_down",
                 "isComposite": false, "isPartOfComposite": true},
                {"name": "positive", "id": "ed7ae927-b92f-4b96-92ca-610d7fc24cd8", "path": "<Mouse>/leftButton",
                 "interactions": "", "processors": "", "groups": "", "action": "up_down",
                 "isComposite": false, "isPartOfComposite": true}
            ]
        }
    ],
    "controlSchemes": []
})json";

}  // namespace

CarInputs::CarInputs() : asset_(engine::InputActionAsset::FromJson(kCarInputsJson, "carInputs")) {
    carActionMap_ = asset_->FindActionMap("carAction", true);
    moveH_ = carActionMap_->FindAction("moveH", true);
    moveV_ = carActionMap_->FindAction("moveV", true);
    brake_ = carActionMap_->FindAction("brake", true);
    up_down_ = carActionMap_->FindAction("up_down", true);

    // Phones, pads and the autopilot drive through the same two actions. These sit beside the
    // asset's own bindings, which stay exactly as the text above lists them.
    moveH_->AddCompositeBinding("1DAxis").With("negative", "<Keyboard>/leftArrow").With("positive", "<Keyboard>/rightArrow");
    moveH_->AddBinding("<Gamepad>/leftStick/x");
    moveH_->AddBinding("<Virtual>/moveH");
    moveV_->AddCompositeBinding("1DAxis").With("negative", "<Keyboard>/downArrow").With("positive", "<Keyboard>/upArrow");
    moveV_->AddCompositeBinding("1DAxis").With("negative", "<Gamepad>/leftTrigger").With("positive", "<Gamepad>/rightTrigger");
    moveV_->AddBinding("<Virtual>/moveV");
}

CarInputs::~CarInputs() { Dispose(); }

void CarInputs::Dispose() {
    asset_.reset();
    carActionMap_ = nullptr;
    moveH_ = moveV_ = brake_ = up_down_ = nullptr;
    carActionActionsCallbackInterface_ = nullptr;
    handlerIds_ = {};
}

std::optional<engine::InputBinding> CarInputs::bindingMask() const {
    return asset_ ? asset_->bindingMask() : std::nullopt;
}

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

std::vector<engine::InputAction*> CarInputs::actions() const {
    return asset_ ? asset_->actions() : std::vector<engine::InputAction*>{};
}

engine::InputAction* CarInputs::FindAction(const std::string& nameOrId, bool throwIfNotFound) const {
    if (!asset_) return nullptr;
    return asset_->FindAction(nameOrId, throwIfNotFound);
}

int CarInputs::FindBinding(const engine::InputBinding& mask, engine::InputAction*& action) const {
    action = nullptr;
    return asset_ ? asset_->FindBinding(mask, action) : -1;
}

void CarInputs::Enable() {
    if (asset_) asset_->Enable();
}

void CarInputs::Disable() {
    if (asset_) asset_->Disable();
}

void CarInputs::CarActionActions::Enable() {
    if (Get()) Get()->Enable();
}

void CarInputs::CarActionActions::Disable() {
    if (Get()) Get()->Disable();
}

bool CarInputs::CarActionActions::enabled() const { return Get() && Get()->enabled(); }

void CarInputs::CarActionActions::SetCallbacks(ICarActionActions* instance) {
    CarInputs& w = wrapper_;
    if (!w.asset_) return;
    engine::InputAction* const actions[] = {w.moveH_, w.moveV_, w.brake_, w.up_down_};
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
    const Handler handlers[] = {&ICarActionActions::OnMoveH, &ICarActionActions::OnMoveV,
                                &ICarActionActions::OnBrake, &ICarActionActions::OnUp_down};
    std::size_t i = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        auto call = [instance, h = handlers[k]](const engine::CallbackContext& c) { (instance->*h)(c); };
        w.handlerIds_[i++] = actions[k]->started.Add(call);
        w.handlerIds_[i++] = actions[k]->performed.Add(call);
        w.handlerIds_[i++] = actions[k]->cancelled.Add(call);
    }
}

}  // namespace tricircuit
