/*
 * Feeds simulated keys, mouse, gamepad and virtual controls into input actions and checks their
 * values, phases and events frame by frame. The fixture parses kAsset and enables it; a test then
 * sets controls, runs frames so that the actions take in the change, and reads the action or the
 * log that Events has gathered. Enabling, binding masks and device lists decide which controls
 * count, and interactions decide when an action starts, performs and cancels. The last test needs
 * no running input and checks only how faulty asset text is reported.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/input_action_asset.hpp"
#include "platform/input/input_fixture.hpp"

namespace tricircuit::testing {
namespace {

using engine::CallbackContext;
using engine::InputAction;
using engine::InputActionAsset;
using engine::InputActionPhase;

// One map with an axis on A/D (pressed through "Press"), a button on space and a value on the mouse.
constexpr const char* kAsset = R"json({
  "name": "test",
  "maps": [{
    "name": "drive", "id": "map-1",
    "actions": [
      {"name": "steer", "type": "PassThrough", "id": "act-steer"},
      {"name": "fire", "type": "Button", "id": "act-fire"},
      {"name": "look", "type": "Value", "id": "act-look"},
      {"name": "hold", "type": "Button", "interactions": "Hold(duration=0.5)"}
    ],
    "bindings": [
      {"name": "axis", "path": "1DAxis", "interactions": "Press", "processors": "Clamp(min=-2,max=2)", "action": "steer", "isComposite": true, "groups": ""},
      {"name": "Negative", "path": "<Keyboard>/a", "action": "steer", "isPartOfComposite": true, "groups": "Keys"},
      {"name": "POSITIVE", "path": "<Keyboard>/d", "action": "steer", "isPartOfComposite": true, "groups": "Keys"},
      {"name": "fire", "path": "<Keyboard>/space", "action": "fire", "groups": "Keys", "id": "bind-fire"},
      {"name": "firePad", "path": "<Gamepad>/buttonSouth", "action": "fire", "groups": "Pad"},
      {"name": "look", "path": "<Mouse>/delta/x", "processors": "Scale(factor=2)", "action": "look"},
      {"name": "hold", "path": "<Keyboard>/h", "action": "hold"}
    ]
  }],
  "controlSchemes": [{"name": "Keyboard", "bindingGroup": "Keys", "devices": [{"devicePath": "<Keyboard>"}]}]
})json";

struct Events {
    std::vector<std::string> log;
    // The handler keeps a pointer to this Events object, so the action must not report anything
    // after the object is gone.
    void Watch(InputAction& a) {
        auto note = [this](const CallbackContext& c) {
            const char* phase = c.started() ? "started" : c.performed() ? "performed" : "cancelled";
            // The cast drops fractions, so the log suits whole values only: 0.5 would be noted as
            // 0.
            log.push_back(std::string(phase) + " " + std::to_string(static_cast<int>(c.ReadValue<float>())));
        };
        a.started.Add(note);
        a.performed.Add(note);
        a.cancelled.Add(note);
    }
};

class InputActionTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        asset = InputActionAsset::FromJson(kAsset, "test.json");
        asset->Enable();
    }
    // Taken down in the reverse order of SetUp, so the asset is gone before the base fixture is
    // dismantled.
    void TearDown() override {
        asset.reset();
        InputTest::TearDown();
    }
    // With true as second argument an unknown name throws, so a null pointer is not dereferenced
    // here.
    InputAction& Action(const char* name) { return *asset->FindAction(name, true); }
    std::unique_ptr<InputActionAsset> asset;
};

TEST_F(InputActionTest, ReadsTheAssetWithoutComplaint) {
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning) + engine::Log::Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(asset->name, "test");
    // The composite and each of its two parts count as bindings of their own, which makes seven.
    EXPECT_EQ(asset->bindings().size(), 7u);
    EXPECT_EQ(asset->actions().size(), 4u);
    ASSERT_EQ(asset->controlSchemes().size(), 1u);
    EXPECT_EQ(asset->controlSchemes()[0].bindingGroup, "Keys");
    // An action can be found by its id, by map and name, or by name alone, and each way leads to
    // the same object.
    EXPECT_EQ(asset->FindAction("act-fire"), &Action("fire"));
    EXPECT_EQ(asset->FindAction("drive/look"), &Action("look"));
    EXPECT_EQ(asset->FindActionMap("map-1"), Action("fire").actionMap());
    EXPECT_TRUE(asset->Contains(&Action("steer")));
    EXPECT_EQ(asset->FindAction("nothing"), nullptr);
    EXPECT_THROW(asset->FindAction("nothing", true), std::invalid_argument);
    EXPECT_THROW(asset->FindActionMap("nothing", true), std::invalid_argument);
}

TEST_F(InputActionTest, AxisCompositeGivesMinusOneZeroPlusOne) {
    struct Case {
        bool a, d;
        float steer;
    };
    // The keys are not reset between cases, so the steps test changes too: going from D alone to
    // both keys must bring the axis from 1 back to 0.
    for (const Case c : {Case{false, false, 0}, Case{true, false, -1}, Case{false, true, 1}, Case{true, true, 0}}) {
        Key("a", c.a);
        Key("d", c.d);
        Frames(1);
        EXPECT_EQ(Action("steer").ReadValue<float>(), c.steer) << "a " << c.a << " d " << c.d;
    }
}

TEST_F(InputActionTest, PressInteractionStartsPerformsAndCancels) {
    Events events;
    events.Watch(Action("steer"));
    Key("d", true);
    // The second frame with the key held must add no event to the log.
    Frames(2);
    Key("a", true);  // both keys: the axis falls back to 0 and the press ends
    Frames(1);
    Key("a", false);
    Key("d", false);
    Frames(1);
    EXPECT_EQ(events.log, (std::vector<std::string>{"started 1", "performed 1", "cancelled 0"}));
}

TEST_F(InputActionTest, ButtonPhasesAndPressedThisFrame) {
    Events events;
    events.Watch(Action("fire"));
    Key("space", true);
    Frames(1);
    EXPECT_TRUE(Action("fire").WasPressedThisFrame());
    EXPECT_TRUE(Action("fire").IsPressed());
    EXPECT_EQ(Action("fire").phase(), InputActionPhase::Performed);
    Frames(1);
    // The pressed flag lasts for one frame only, while the key is still down.
    EXPECT_FALSE(Action("fire").WasPressedThisFrame());
    Key("space", false);
    Frames(1);
    EXPECT_TRUE(Action("fire").WasReleasedThisFrame());
    // The action is still enabled, so after the release it goes back to waiting for the next
    // press.
    EXPECT_EQ(Action("fire").phase(), InputActionPhase::Waiting);
    EXPECT_EQ(events.log, (std::vector<std::string>{"started 1", "performed 1", "cancelled 0"}));
}

TEST_F(InputActionTest, AKeyTappedBetweenTwoFramesStillPressesOnce) {
    // Down and up before the next frame samples the keys (a quick tap on a slow frame).
    Key("space", true);
    Key("space", false);
    Frames(1);
    EXPECT_TRUE(Action("fire").WasPressedThisFrame());
    // The tap is spread over two frames: the first reports the press and this one the release,
    // although the key was already up before both.
    Frames(1);
    EXPECT_TRUE(Action("fire").WasReleasedThisFrame());
    EXPECT_FALSE(Action("fire").IsPressed());
    Frames(1);
    EXPECT_FALSE(Action("fire").WasPressedThisFrame());
}

TEST_F(InputActionTest, ValueActionPerformsOnEveryChangeAndAppliesProcessors) {
    Events events;
    events.Watch(Action("look"));
    input.SetMousePosition({10, 0});
    Frames(1);
    // The mouse moved by 10 and the Scale processor doubles it.
    EXPECT_FLOAT_EQ(Action("look").ReadValue<float>(), 20.0f);
    input.SetMousePosition({13, 0});
    Frames(1);
    Frames(1);  // no movement: back to rest
    // The second move is 13 - 10 = 3, doubled to 6. It only performs, because the action had
    // already started; the frame without movement then cancels it.
    EXPECT_EQ(events.log, (std::vector<std::string>{"started 20", "performed 20", "performed 6", "cancelled 0"}));
}

TEST_F(InputActionTest, AnActionAtRestWakesOnEachControlItReads) {
    // An update over unchanged controls is skipped; every kind of control must still wake the action,
    // however long it rested, and a press that starts while others rest is seen in its own frame.
    InputAction a("any", engine::InputActionType::Value);
    a.AddBinding("<Keyboard>/k");
    a.AddBinding("<Gamepad>/buttonNorth");
    a.AddBinding("<Virtual>/push");
    a.AddBinding("<Mouse>/rightButton");
    // This action does not belong to the asset, so the fixture has not enabled it.
    a.Enable();
    Events events;
    events.Watch(a);
    // Each entry hides how its device is operated, so one loop can put every kind of control
    // through the same steps.
    const std::vector<std::pair<const char*, std::function<void(bool)>>> controls = {
        {"key", [this](bool down) { Key("k", down); }},
        {"pad", [this](bool down) { PadButton(SDL_CONTROLLER_BUTTON_Y, down); }},
        {"virtual", [this](bool down) { input.SetVirtual("push", down ? 1.0f : 0.0f); }},
        {"mouse", [this](bool down) { input.SetMouseButton(1, down); }},
    };
    for (const auto& [name, press] : controls) {
        events.log.clear();
        // Idle frames let the action come to rest first. The five frames while the control is held
        // do the same for the pressed state, so the release has to wake it as well.
        Frames(5);
        press(true);
        Frames(1);
        EXPECT_EQ(a.ReadValue<float>(), 1.0f) << name;
        Frames(5);
        press(false);
        Frames(1);
        EXPECT_EQ(a.ReadValue<float>(), 0.0f) << name;
        EXPECT_EQ(events.log, (std::vector<std::string>{"started 1", "performed 1", "cancelled 0"})) << name;
    }
    // Being declared later, events is destroyed before the action, so the action is disabled while
    // its handlers still have a log to write to.
    a.Disable();
}

TEST_F(InputActionTest, HoldPerformsOnlyAfterItsDuration) {
    Events events;
    events.Watch(Action("hold"));
    Key("h", true);
    // At 0.3 s the hold of 0.5 s has only started. Another 0.3 s makes 0.6 s, so it performs while
    // the key is still down.
    Seconds(0.3);
    EXPECT_EQ(events.log, (std::vector<std::string>{"started 1"}));
    Seconds(0.3);
    Key("h", false);
    Frames(1);
    EXPECT_EQ(events.log, (std::vector<std::string>{"started 1", "performed 1", "cancelled 0"}));
}

TEST_F(InputActionTest, DisablingAHeldActionCancelsItAndZeroesIt) {
    Events events;
    events.Watch(Action("fire"));
    Key("space", true);
    Frames(1);
    asset->Disable();
    // No frame has run since Disable, so the cancel comes from that call itself.
    EXPECT_EQ(events.log.back(), "cancelled 0");
    EXPECT_EQ(Action("fire").ReadValue<float>(), 0.0f);
    EXPECT_FALSE(asset->enabled());
    // The key is still held, and a disabled action must not pick it up again.
    Frames(2);
    EXPECT_EQ(Action("fire").ReadValue<float>(), 0.0f);
}

TEST_F(InputActionTest, BindingMaskAndDevicesChooseBindings) {
    PadButton(SDL_CONTROLLER_BUTTON_A, true);
    Frames(1);
    EXPECT_EQ(Action("fire").ReadValue<float>(), 1.0f);

    // Only groups is set, so the mask selects by group alone. The pad button stays down through
    // the whole test, which leaves the filter as the only reason for a value of 0.
    engine::InputBinding keysOnly;
    keysOnly.groups = "Keys";
    asset->SetBindingMask(keysOnly);
    Frames(1);
    EXPECT_EQ(Action("fire").ReadValue<float>(), 0.0f);
    // The mask is lifted first so that the device list is tested by itself.
    asset->SetBindingMask(std::nullopt);
    asset->SetDevices(std::vector<engine::InputDevice>{engine::InputDevice::Keyboard});
    Frames(1);
    EXPECT_EQ(Action("fire").ReadValue<float>(), 0.0f);
    asset->SetDevices(std::nullopt);
    Frames(1);
    EXPECT_EQ(Action("fire").ReadValue<float>(), 1.0f);
}

TEST_F(InputActionTest, FindBindingReturnsTheIndexAmongItsActionsBindings) {
    engine::InputBinding mask;
    mask.path = "<Gamepad>/buttonSouth";
    InputAction* action = nullptr;
    // The index counts within the action: fire has space at 0 and the pad at 1, although the pad
    // binding is at 4 in the whole asset.
    EXPECT_EQ(asset->FindBinding(mask, action), 1);
    EXPECT_EQ(action, &Action("fire"));
    mask.path = "<Keyboard>/d";
    EXPECT_EQ(asset->FindBinding(mask, action), 2);  // the composite, then its parts
    EXPECT_EQ(action, &Action("steer"));
    mask.path = "<Keyboard>/q";
    EXPECT_EQ(asset->FindBinding(mask, action), -1);
    // A failed search also clears the pointer, so the action found before is not left in it.
    EXPECT_EQ(action, nullptr);
}

TEST_F(InputActionTest, HandlersMayRemoveThemselvesWhileRunning) {
    InputAction& fire = Action("fire");
    int calls = 0;
    engine::InputActionEvent::HandlerId id = 0;
    // Add returns the id only after the handler has been made, so the handler takes id by
    // reference and reads it when it runs.
    id = fire.performed.Add([&](const CallbackContext&) {
        ++calls;
        fire.performed.Remove(id);
    });
    // The second press must find no handler left, which keeps the count at 1.
    for (int i = 0; i < 2; ++i) {
        Key("space", true);
        Frames(1);
        Key("space", false);
        Frames(1);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fire.performed.count(), 0u);
}

TEST(InputActionAssetErrors, BadTextIsLoggedWithItsPlace) {
    // The console setting is put back by the last line of the test. EXPECT checks do not return
    // early, so a failed one still gets there.
    engine::Log::SetConsole(false);
    engine::Log::ResetCapture();
    auto broken = InputActionAsset::FromJson("{\"maps\": [", "broken.json");
    // Unreadable text still gives an asset, one without maps, rather than a null pointer.
    EXPECT_TRUE(broken->actionMaps().empty());
    EXPECT_TRUE(engine::Log::Contains("broken.json", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("line 1", engine::LogLevel::Error));

    // The capture is emptied so that messages from the first text cannot satisfy the checks below.
    engine::Log::ResetCapture();
    auto odd = InputActionAsset::FromJson(R"json({"maps": [{"name": "m",
        "actions": [{"name": "x", "type": "Trigger"}],
        "bindings": [{"name": "k", "path": "<Keybaord>/a", "action": "x"},
                     {"name": "p", "path": "<Keyboard>/b", "processors": "Wobble", "action": "x"},
                     {"name": "q", "path": "<Keyboard>/c", "action": "y"}]}]})json",
                                          "odd.json");
    // An unknown action type and a binding to a missing action are errors, while an unknown
    // control path or processor is only a warning. Positions count from 0, so binding 2 is the
    // third.
    EXPECT_TRUE(engine::Log::Contains("odd.json: map 'm', action 0: unknown type 'Trigger'", engine::LogLevel::Error));
    EXPECT_TRUE(
        engine::Log::Contains("'m/x', binding 'k': unknown control path '<Keybaord>/a'", engine::LogLevel::Warning));
    EXPECT_TRUE(engine::Log::Contains("unknown processor 'Wobble'", engine::LogLevel::Warning));
    EXPECT_TRUE(engine::Log::Contains("binding 2: no action 'y'", engine::LogLevel::Error));
    engine::Log::SetConsole(true);
}

}  // namespace
}  // namespace tricircuit::testing
