#pragma once
// The kart's driving input: the action asset "carInputs" with the map "carAction" (steering "moveH",
// throttle "moveV", "brake", "up_down"), read from assets/input/car_inputs.json. The player's kart
// creates one, enables it while active and reads moveH and moveV every frame:
//
//     carInputs.carAction.moveH()->ReadValue<float>()   // -1 (A) .. +1 (D)
//     carInputs.carAction.moveV()->ReadValue<float>()   // -1 (S) .. +1 (W)
//
// Besides the asset's keys, moveH and moveV also listen to the arrow keys, a game-pad (left stick,
// right trigger forward, left trigger back) and the virtual controls "moveH" and "moveV", which the
// on-screen touch controls and the headless autopilot write through engine::InputSystem::SetVirtual.
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/input_action_asset.hpp"

namespace tricircuit {

// Handlers for the four actions of "carAction", registered with CarInputs::CarActionActions::SetCallbacks.
class ICarActionActions {
public:
    virtual ~ICarActionActions() = default;
    virtual void OnMoveH(const engine::CallbackContext& context) = 0;
    virtual void OnMoveV(const engine::CallbackContext& context) = 0;
    virtual void OnBrake(const engine::CallbackContext& context) = 0;
    virtual void OnUp_down(const engine::CallbackContext& context) = 0;
};

class CarInputs {
public:
    static constexpr const char* kFile = "input/car_inputs.json";  // under the asset directory

    // Reads the asset; a file that cannot be read, or lacks the map or one of its actions, is reported
    // with an error naming the file and the missing part is made empty.
    explicit CarInputs(const std::filesystem::path& assetDir);
    CarInputs(const CarInputs&) = delete;
    CarInputs& operator=(const CarInputs&) = delete;
    ~CarInputs();

    // Destroys the asset; the wrapper is inert afterwards.
    void Dispose();
    engine::InputActionAsset* asset() const { return asset_.get(); }

    // Forwarded to the asset.
    std::optional<engine::InputBinding> bindingMask() const;
    void SetBindingMask(std::optional<engine::InputBinding> mask);
    std::optional<std::vector<engine::InputDevice>> devices() const;
    void SetDevices(std::optional<std::vector<engine::InputDevice>> devices);
    std::vector<engine::InputControlScheme> controlSchemes() const;
    std::vector<engine::InputBinding> bindings() const;
    bool Contains(const engine::InputAction* action) const;
    std::vector<engine::InputAction*> actions() const;
    engine::InputAction* FindAction(const std::string& nameOrId, bool throwIfNotFound = false) const;
    int FindBinding(const engine::InputBinding& mask, engine::InputAction*& action) const;
    void Enable();
    void Disable();

    // A light view of the map "carAction".
    class CarActionActions {
    public:
        explicit CarActionActions(CarInputs& wrapper) : wrapper_(wrapper) {}
        engine::InputAction* moveH() const { return wrapper_.moveH_; }
        engine::InputAction* moveV() const { return wrapper_.moveV_; }
        engine::InputAction* brake() const { return wrapper_.brake_; }
        engine::InputAction* up_down() const { return wrapper_.up_down_; }
        engine::InputAction* reset() const { return wrapper_.reset_; }
        engine::InputActionMap* Get() const { return wrapper_.carActionMap_; }
        void Enable();
        void Disable();
        bool enabled() const;
        operator engine::InputActionMap*() const { return Get(); }
        // Moves the handlers of the four actions' started, performed and cancelled events from the
        // interface registered before (if any) to this one (if not null).
        void SetCallbacks(ICarActionActions* instance);

    private:
        CarInputs& wrapper_;
    };
    CarActionActions carAction{*this};

private:
    static constexpr std::size_t kHandlerCount = 12;  // four actions, three events each

    std::unique_ptr<engine::InputActionAsset> asset_;
    engine::InputActionMap* carActionMap_ = nullptr;
    engine::InputAction* moveH_ = nullptr;
    engine::InputAction* moveV_ = nullptr;
    engine::InputAction* brake_ = nullptr;
    std::unique_ptr<engine::InputActionAsset> extras_;  // the reset action
    engine::InputAction* reset_ = nullptr;
    engine::InputAction* up_down_ = nullptr;
    ICarActionActions* carActionActionsCallbackInterface_ = nullptr;
    std::array<engine::InputActionEvent::HandlerId, kHandlerCount> handlerIds_{};
};

}  // namespace tricircuit
