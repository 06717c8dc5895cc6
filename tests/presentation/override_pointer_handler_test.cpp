/*
 * Checks that pressing a toggle reports its scene path to a manager component before the toggle
 * changes state, and that the toggle still works while the manager is inactive. A fake component
 * registered under the type name the scene JSON asks for logs each call it receives. The first
 * test sends a pointer down and up through the UI system, the second presses by path, and both
 * then read the toggle's final state.
 */
#include <gtest/gtest.h>

#include "platform/base/log.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/ui_press.hpp"
#include "platform/ui/ui_system.hpp"
#include "support/engine_fixture.hpp"
#include "support/game_fixture.hpp"

namespace tricircuit::testing {
namespace {

// Stands in for the driver-customisation manager: records which toggle was made current and whether
// that toggle had already flipped at the time.
class FakeCharacterManager : public engine::Component {
public:
    std::vector<std::pair<std::string, bool>> current;
    void CurrentToggle(std::string path) {
        auto* t = engine().Find(path)->GetComponent<engine::Toggle>();
        current.emplace_back(path, t->isOn);
    }
    void DeclareFields(engine::FieldSet& f) override {
        f.Operation("CurrentToggle", &FakeCharacterManager::CurrentToggle);
    }
};

class OverridePointerHandlerTest : public GameTest<EngineTest> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Registration has to come before LoadText, because the panel's JSON creates its manager
        // by this type name.
        registry.Add<FakeCharacterManager>("CharacterManager");
        Engine().AddSubsystem(&ui);
    }
    engine::UISystem ui;
};

constexpr const char* kPanel = R"({"objects": [
  {"name": "Manager", "components": [{"type": "CharacterManager"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Shirt2", "components": [{"type": "RectTransform", "sizeDelta": [120, 120]}, {"type": "Image"},
      {"type": "Toggle", "isOn": false}, {"type": "OverridePointerHandler"}]}]}]})";

TEST_F(OverridePointerHandlerTest, APressOnTheToggleMakesItCurrentBeforeItFlips) {
    ASSERT_TRUE(LoadText(kPanel));
    Frames(1);
    ui.Layout(Engine());
    const glm::vec2 at = *ui.ScreenPoint(Engine().Find("Canvas/Shirt2"));
    ui.PointerDown(0, at);
    ui.PointerUp(0, at);
    auto* manager = Engine().Find("Manager")->GetComponent<FakeCharacterManager>();
    ASSERT_EQ(manager->current.size(), 1u);
    EXPECT_EQ(manager->current[0].first, "Canvas/Shirt2");
    // False here and true on the next line together prove the order: the handler ran while isOn
    // still held its starting value.
    EXPECT_FALSE(manager->current[0].second);
    EXPECT_TRUE(Engine().Find("Canvas/Shirt2")->GetComponent<engine::Toggle>()->isOn);
}

TEST_F(OverridePointerHandlerTest, WithoutAManagerThePressIsReportedAndTheToggleStillWorks) {
    ASSERT_TRUE(LoadText(kPanel));
    // An inactive manager counts as none: the object is still in the scene, yet the warning below
    // says that no manager is loaded.
    Engine().Find("Manager")->SetActive(false);
    Frames(1);
    EXPECT_TRUE(engine::ui::PressButton(Engine(), "Canvas/Shirt2"));
    EXPECT_TRUE(engine::Log::Contains("no CharacterManager is loaded", engine::LogLevel::Warning));
    EXPECT_TRUE(Engine().Find("Canvas/Shirt2")->GetComponent<engine::Toggle>()->isOn);
}

}  // namespace
}  // namespace tricircuit::testing
