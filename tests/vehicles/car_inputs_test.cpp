/*
 * Feeds simulated keys, mouse buttons, gamepad axes and virtual controls to the car's input
 * wrapper and to the input manager, and checks what comes out. The wrapper is built from a
 * bindings file and must be enabled before its actions give values. A test changes the device
 * state, steps a frame so that the actions take it in, then reads values or recorded callbacks.
 * The manager tests load small scenes and reach the component through its static instance.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/input/input_fixture.hpp"
#include "support/game_fixture.hpp"
#include "vehicles/car_inputs.hpp"
#include "vehicles/input_manager.hpp"

namespace tricircuit::testing {
namespace {

using engine::CallbackContext;

class CarInputsTest : public GameTest<InputTest> {
protected:
    void SetUp() override {
        InputTest::SetUp();
        inputs = std::make_unique<CarInputs>(AssetDirectory());
        inputs->Enable();
    }
    // Runs in the reverse order of SetUp: the wrapper and its actions go while the input fixture
    // they were made under still stands. A test may already have reset the pointer, which does no
    // harm here.
    void TearDown() override {
        inputs.reset();
        InputTest::TearDown();
    }
    float Steer() const { return inputs->carAction.moveH()->ReadValue<float>(); }
    float Throttle() const { return inputs->carAction.moveV()->ReadValue<float>(); }

    std::unique_ptr<CarInputs> inputs;
};

TEST_F(CarInputsTest, AssetHoldsTheMapActionsAndBindingsInOrder) {
    // A missing or incomplete bindings file logs an error, so a silent log shows that the checks
    // below read the real file and not the fallback.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning) + engine::Log::Count(engine::LogLevel::Error), 0u);
    ASSERT_NE(inputs->asset(), nullptr);
    EXPECT_EQ(inputs->asset()->name, "carInputs");
    engine::InputActionMap* map = inputs->carAction;
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->name(), "carAction");
    EXPECT_EQ(map->id(), "d0e29681-3071-440b-b9a8-e57cbfaab2d8");
    EXPECT_TRUE(inputs->controlSchemes().empty());

    struct ActionRow {
        const char* name;
        engine::InputActionType type;
        const char* expected;
        const char* id;
    };
    const ActionRow actions[] = {
        {"moveH", engine::InputActionType::PassThrough, "", "cf26ad67-3c17-46da-b059-a5fa749e3b59"},
        {"moveV", engine::InputActionType::Button, "Button", "47f7ebdb-f761-49ec-bec2-e73de38d5330"},
        {"brake", engine::InputActionType::Button, "Button", "574b4719-547c-452e-a5c4-936e1e9eaad7"},
        {"up_down", engine::InputActionType::Button, "Button", "8711f2c9-d960-4b04-a38c-4ea13b35c2a5"},
    };
    const auto all = inputs->actions();
    // Stops the test on a wrong count, because the loop below indexes up to 3 without a check of
    // its own.
    ASSERT_EQ(all.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(all[i]->name(), actions[i].name);
        EXPECT_EQ(all[i]->type(), actions[i].type);
        EXPECT_EQ(all[i]->expectedControlType, actions[i].expected);
        EXPECT_EQ(all[i]->id(), actions[i].id);
        // Lookup by id has to give the very object in the list, not an equal copy, so pointers are
        // compared.
        EXPECT_EQ(inputs->FindAction(actions[i].id), all[i]);
        EXPECT_TRUE(inputs->Contains(all[i]));
    }
    EXPECT_EQ(inputs->carAction.moveH(), all[0]);
    EXPECT_EQ(inputs->carAction.up_down(), all[3]);

    // One row of the flat binding list. A composite comes first and its two parts follow directly,
    // so the order of the rows carries the grouping: four composites with two parts make the 12
    // entries. Names are compared with their case, so "Negative" under moveH and "negative"
    // elsewhere are both meant literally.
    struct BindingRow {
        const char* name;
        const char* path;
        const char* interactions;
        const char* processors;
        const char* action;
        bool composite;
        const char* id;
    };
    const BindingRow rows[] = {
        {"horizontal", "1DAxis", "Press", "Clamp(min=-2,max=2)", "moveH", true, "27c57255-1364-439d-bc03-2ffaf17684e3"},
        {"Negative", "<Keyboard>/a", "", "", "moveH", false, "b3a06630-26e9-47c7-b349-1faadbc91118"},
        {"Positive", "<Keyboard>/d", "", "", "moveH", false, "8938f0d9-2869-4a20-b70b-43b97fc061d6"},
        {"vertical", "1DAxis", "", "", "moveV", true, "b82acc53-5620-4a87-bbd7-993a693edfea"},
        {"negative", "<Keyboard>/s", "", "", "moveV", false, "6b6861e5-0afd-4eac-bf1e-b1283d8df1a6"},
        {"positive", "<Keyboard>/w", "", "", "moveV", false, "c9017e01-a7df-4e25-ac3b-47912787e978"},
        {"jump", "1DAxis(minValue=0)", "", "", "brake", true, "e2473e23-d0a2-4d81-868d-c25a09f69c64"},
        {"negative", "", "", "", "brake", false, "aae99b0e-8e1b-44dc-b6b9-61b861e73c33"},
        {"positive", "<Keyboard>/space", "", "", "brake", false, "681fb416-648f-4479-965c-6f3b7a1319e0"},
        {"yAxis", "1DAxis", "", "", "up_down", true, "52313d49-7efb-4988-a074-e91ef7b27e42"},
        {"negative", "<Mouse>/rightButton", "", "", "up_down", false, "0210850f-52f2-449f-aa69-6c84ed0270fa"},
        {"positive", "<Mouse>/leftButton", "", "", "up_down", false, "ed7ae927-b92f-4b96-92ca-610d7fc24cd8"},
    };
    const auto bindings = inputs->bindings();
    ASSERT_EQ(bindings.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        // The expectations in the loop do not stop at a failure, so the id tells which row a
        // message belongs to.
        SCOPED_TRACE(rows[i].id);
        EXPECT_EQ(bindings[i].name, rows[i].name);
        EXPECT_EQ(bindings[i].path, rows[i].path);
        EXPECT_EQ(bindings[i].interactions, rows[i].interactions);
        EXPECT_EQ(bindings[i].processors, rows[i].processors);
        EXPECT_EQ(bindings[i].action, rows[i].action);
        EXPECT_EQ(bindings[i].isComposite, rows[i].composite);
        // Holds because a row here is either a composite or a part of one, never neither. A plain
        // binding added to the table would need a column of its own.
        EXPECT_EQ(bindings[i].isPartOfComposite, !rows[i].composite);
        EXPECT_EQ(bindings[i].id, rows[i].id);
        EXPECT_TRUE(bindings[i].groups.empty());
    }
}

TEST_F(CarInputsTest, KeysGiveSteeringAndThrottle) {
    struct Case {
        std::vector<const char*> keys;
        float steer;
        float throttle;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{"a"}, -1, 0},
        {{"d"}, 1, 0},
        {{"a", "d"}, 0, 0},  // both: no steering, and the clamp to 2
                             // leaves every value alone
        {{"w"}, 0, 1},
        {{"s"}, 0, -1},
        {{"w", "s"}, 0, 0},
        {{"d", "w"}, 1, 1},
        {{"leftArrow", "upArrow"}, -1, 1},
    };
    for (const Case& c : cases) {
        // Releases every key used in the table first, so that nothing held in the case before
        // leaks into this one. The arrow keys belong here too: they drive the same actions
        // although the bindings table above has no row for them.
        for (const char* k : {"a", "d", "w", "s", "leftArrow", "upArrow"}) Key(k, false);
        for (const char* k : c.keys) Key(k, true);
        Frames(1);
        std::string keys;
        for (const char* k : c.keys) keys += std::string(k) + " ";
        EXPECT_EQ(Steer(), c.steer) << keys;
        EXPECT_EQ(Throttle(), c.throttle) << keys;
    }
}

TEST_F(CarInputsTest, AMissingOrIncompleteBindingsFileIsReportedAndTheArrowKeysStillDrive) {
    // Drops the fixture's wrapper, so the one built in the loop is the only one left to answer the
    // keys.
    inputs.reset();
    const auto dir = FreshDirectory("inputs");
    std::filesystem::create_directories(dir / "input");
    // The empty text stands for the missing file, since nothing is written in that pass. The
    // second text is valid JSON with the right map but no actions in it.
    for (const char* text : {"", R"({"name": "carInputs", "maps": [{"name": "carAction", "actions": []}]})"}) {
        SCOPED_TRACE(text);
        // Without this the error logged in the first pass would satisfy the check in the second.
        engine::Log::ResetCapture();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the wrapper opens the file.
        if (*text) std::ofstream(dir / CarInputs::kFile) << text;
        CarInputs broken(dir);
        broken.Enable();
        EXPECT_TRUE(engine::Log::Contains((dir / CarInputs::kFile).string(), engine::LogLevel::Error));
        ASSERT_EQ(broken.actions().size(), 4u);
        Key("leftArrow", true);
        Frames(1);
        EXPECT_EQ(broken.carAction.moveH()->ReadValue<float>(), -1.0f);
        // The key goes up again so that the next pass starts from rest and its -1 comes from a
        // fresh press.
        Key("leftArrow", false);
        Frames(1);
    }
}

// The brake composite has minValue=0, so it rests at 0 and goes up to 1, while up_down keeps the
// default range and can go negative.
TEST_F(CarInputsTest, BrakeReadsZeroToOneAndUpDownTheMouseButtons) {
    EXPECT_EQ(inputs->carAction.brake()->ReadValue<float>(), 0.0f);
    Key("space", true);
    // Button 1 is the right one, bound as the negative part of up_down, which gives the -1 below.
    input.SetMouseButton(1, true);
    Frames(1);
    EXPECT_EQ(inputs->carAction.brake()->ReadValue<float>(), 1.0f);
    EXPECT_EQ(inputs->carAction.up_down()->ReadValue<float>(), -1.0f);
}

TEST_F(CarInputsTest, GamepadAndVirtualControlsFeedTheSameActions) {
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    Frames(1);
    EXPECT_NEAR(Steer(), 1.0f, 1e-4f);
    EXPECT_NEAR(Throttle(), 1.0f, 1e-4f);
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    // The right trigger is let go before the left is pulled, so the -1 comes from the left one
    // alone and is not a mix of both.
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f);
    Frames(1);
    EXPECT_EQ(Steer(), 0.0f);
    EXPECT_NEAR(Throttle(), -1.0f, 1e-4f);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f);

    // The touch controls and the autopilot write analogue values.
    input.SetVirtual("moveH", -0.4f);
    input.SetVirtual("moveV", 0.75f);
    Frames(1);
    EXPECT_FLOAT_EQ(Steer(), -0.4f);
    EXPECT_FLOAT_EQ(Throttle(), 0.75f);
    // Virtual values stay until released; afterwards both actions fall back to the idle devices
    // and read 0.
    input.ReleaseAllVirtual();
    Frames(1);
    EXPECT_EQ(Steer(), 0.0f);
    EXPECT_EQ(Throttle(), 0.0f);
}

// The key stays down throughout. Disabling hides it, and enabling picks it up again within a
// frame, with no new press needed.
TEST_F(CarInputsTest, DisabledInputsReadZero) {
    Key("d", true);
    Frames(1);
    inputs->carAction.Disable();
    EXPECT_FALSE(inputs->carAction.enabled());
    Frames(1);
    EXPECT_EQ(Steer(), 0.0f);
    inputs->carAction.Enable();
    Frames(1);
    EXPECT_EQ(Steer(), 1.0f);
}

// Records callbacks as text in the order they arrive, so that one comparison covers the action,
// the phase and the sequence.
struct Listener : ICarActionActions {
    std::vector<std::string> calls;
    void Note(const char* what, const CallbackContext& c) {
        calls.push_back(std::string(what) + (c.started() ? " started" : c.performed() ? " performed" : " cancelled"));
    }
    void OnMoveH(const CallbackContext& c) override { Note("moveH", c); }
    void OnMoveV(const CallbackContext& c) override { Note("moveV", c); }
    void OnBrake(const CallbackContext& c) override { Note("brake", c); }
    void OnUp_down(const CallbackContext& c) override { Note("up_down", c); }
};

TEST_F(CarInputsTest, SetCallbacksMovesTheHandlersToTheNewInterface) {
    Listener first, second;
    inputs->carAction.SetCallbacks(&first);
    Key("w", true);
    Frames(1);
    EXPECT_EQ(first.calls, (std::vector<std::string>{"moveV started", "moveV performed"}));

    // The interface is swapped while W is still held, so the cancel of a press that the first
    // listener saw start goes to the second.
    inputs->carAction.SetCallbacks(&second);
    Key("w", false);
    Key("space", true);
    Frames(1);
    EXPECT_EQ(first.calls.size(), 2u);
    EXPECT_EQ(second.calls, (std::vector<std::string>{"moveV cancelled", "brake started", "brake performed"}));
    // A count of 1 shows that the old handler was replaced; had it been kept beside the new one,
    // the count would be 2.
    EXPECT_EQ(inputs->carAction.moveV()->performed.count(), 1u);

    // Null takes the handlers off and adds none. The listeners are locals and the wrapper outlives
    // them, so no handler may still point at them when the test ends.
    inputs->carAction.SetCallbacks(nullptr);
    for (engine::InputAction* a : inputs->actions()) {
        EXPECT_EQ(a->started.count(), 0u);
        EXPECT_EQ(a->performed.count(), 0u);
        EXPECT_EQ(a->cancelled.count(), 0u);
    }
}

TEST_F(CarInputsTest, DisposeLeavesAnInertWrapper) {
    inputs->Dispose();
    EXPECT_EQ(inputs->asset(), nullptr);
    EXPECT_EQ(inputs->carAction.moveH(), nullptr);
    EXPECT_TRUE(inputs->bindings().empty());
    // These calls have no expectation after them: the test passes if they and the following frame
    // run through without an asset.
    inputs->Enable();
    inputs->carAction.SetCallbacks(nullptr);
    Frames(1);
}

class InputManagerTest : public GameTest<InputTest> {};

TEST_F(InputManagerTest, ASecondManagerLogsOnceAndBecomesTheInstance) {
    ASSERT_TRUE(LoadText(R"({"objects": [
        {"name": "First", "components": [{"type": "InputManager"}]},
        {"name": "Second", "components": [{"type": "InputManager"}]}]})"));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(engine::Log::Contains("Found more than one Input Manager in the scene.", engine::LogLevel::Error));
    ASSERT_NE(InputManager::instance, nullptr);
    EXPECT_EQ(InputManager::instance->gameObject()->name, "Second");
    // The static pointer must not outlast the scene it points into.
    Restart();
    EXPECT_EQ(InputManager::instance, nullptr);
}

TEST_F(InputManagerTest, HandlersKeepDirectionAndFlags) {
    ASSERT_TRUE(LoadText(R"({"objects": [{"name": "Input", "components": [{"type": "InputManager"}]}]})"));
    InputManager& m = *InputManager::instance;
    engine::InputAction move("move", engine::InputActionType::Value);
    move.AddCompositeBinding("2DVector").With("up", "<Keyboard>/w").With("right", "<Keyboard>/d");
    // Both performed and cancelled lead to the same handler. Without the cancelled one the manager
    // would not hear of the release, and the direction would stay at its last value.
    move.performed.Add([&m](const CallbackContext& c) { m.MovePressed(c); });
    move.cancelled.Add([&m](const CallbackContext& c) { m.MovePressed(c); });
    engine::InputAction jump("jump", engine::InputActionType::Button);
    jump.AddBinding("<Keyboard>/space");
    jump.performed.Add([&m](const CallbackContext& c) { m.JumpPressed(c); });
    jump.cancelled.Add([&m](const CallbackContext& c) { m.JumpPressed(c); });
    move.Enable();
    jump.Enable();

    Key("w", true);
    Key("space", true);
    Frames(1);
    EXPECT_EQ(m.GetMoveDirection(), glm::vec2(0, 1));
    Key("d", true);
    Frames(1);
    // Two keys at right angles give a vector of length 1, not 1.414, so each part is 1/sqrt(2), or
    // 0.7071.
    EXPECT_NEAR(m.GetMoveDirection().x, 0.7071f, 1e-3f);
    // Space went down a frame earlier, so the flag has lasted until this first read.
    EXPECT_TRUE(m.GetJumpPressed());
    EXPECT_FALSE(m.GetJumpPressed());  // reading clears it
    Key("w", false);
    Key("d", false);
    Frames(1);
    EXPECT_EQ(m.GetMoveDirection(), glm::vec2(0));

    m.exitPressed = true;
    // This call clears the pending exit press set on the line above, so the read that follows
    // finds none.
    m.RegisterExitPressedThisFrame();
    EXPECT_FALSE(m.GetExitPressed());
}

}  // namespace
}  // namespace tricircuit::testing
