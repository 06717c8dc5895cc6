// The material switcher, the scene palette, the painter and the component copier on a small scene: a
// camera looking at a wall that has material options, a child renderer below it, and a UI panel.
#include <gtest/gtest.h>

#include "garage/change_color.hpp"
#include "garage/copy_class.hpp"
#include "garage/material_changer.hpp"
#include "garage/material_manager.hpp"
#include "garage/object_palette.hpp"
#include "platform/base/log.hpp"
#include "platform/input/input_system.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_fixture.hpp"
#include "support/game_fixture.hpp"

namespace tricircuit::testing {
namespace {

// The wall spans x from -6 to 6 around the origin, straight ahead of the camera, and the post
// waits at x 40 until a test moves it in front. The option list mixes its cases on purpose: red
// goes to slot 1, the second entry has no material, and tiles go to slot 0. One test replaces the
// ChangeChildObjects setting by its exact text, so its spelling and spacing have to stay.
constexpr const char* kScene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Wall", "tag": "Decor", "components": [
    {"type": "MeshRenderer", "sharedMaterials": [{"name": "plain", "color": [0.2, 0.4, 0.6, 1]}, {"name": "trim"}]},
    {"type": "BoxCollider", "size": [12, 6, 0.2]},
    {"type": "MaterialChanger", "ChangeChildObjects": true, "_Materials": [
      {"_Material": {"name": "red", "color": [1, 0, 0, 1]}, "MaterialIndex": 1},
      {"MaterialIndex": 0},
      {"_Material": {"name": "tiles", "mainTexture": "checker"}, "MaterialIndex": 0}]}],
   "children": [{"name": "Lamp", "components": [{"type": "MeshRenderer", "sharedMaterials": [{"name": "bulb"}]}]}]},
  {"name": "Post", "tag": "Decor", "position": [40, 0, 0], "components": [{"type": "MeshRenderer"},
                                                                         {"type": "BoxCollider", "size": [2, 2, 2]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Options", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                                        "pivot": [0, 0], "sizeDelta": [600, 60]}]},
    {"name": "Cover", "components": [{"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [200, 200]},
                                     {"type": "Image"}]},
    {"name": "Switcher", "components": [{"type": "MaterialManager", "GUIPanel": "Canvas/Options"}]}]}]})";

// Adds physics and input to the UI fixture, because a press has to reach both the buttons on the
// canvas and the colliders in the scene.
class MaterialToolsTest : public GameTest<UITest> {
protected:
    // The base comes first here and last in TearDown, so the engine is there whenever a subsystem
    // is added or removed.
    void SetUp() override {
        GameTest<UITest>::SetUp();
        Engine().AddSubsystem(&physics);
        Engine().AddSubsystem(&input);
    }
    // The engine holds only the addresses of these members, so they are taken out before the
    // fixture destroys them.
    void TearDown() override {
        Engine().RemoveSubsystem(&input);
        Engine().RemoveSubsystem(&physics);
        GameTest<UITest>::TearDown();
    }
    // Takes the scene text as a parameter so that a test can pass an altered copy or a scene of
    // its own.
    void Open(const std::string& scene = kScene) {
        ASSERT_TRUE(LoadText(scene));
        Frames(2);
    }
    // A press of the primary pointer at a screen point, seen by the UI and by the scene's components.
    void Press(glm::vec2 at) {
        // Position and button are set before the frame runs, so the UI and the scene see the same
        // press in it. The release gets a frame of its own; without it the next call would look
        // like a held button and not a new press.
        input.SetMousePosition(at);
        input.SetMouseButton(0, true);
        ui.PointerDown(-1, at);
        Frames(1);
        input.SetMouseButton(0, false);
        ui.PointerUp(-1, at);
        Frames(1);
    }
    MaterialManager& Switcher() { return *Get<MaterialManager>("Canvas/Switcher"); }
    engine::MeshRenderer& Renderer(const std::string& path) { return *Get<engine::MeshRenderer>(path); }
    // Gathers the live buttons in panel order, which the tests rely on when they click by index.
    std::vector<engine::Button*> Options() {
        std::vector<engine::Button*> found;
        engine::GameObject* panel = Object("Canvas/Options");
        // A destroyed button can still be listed as a child, so childCount alone would give too
        // many after the options are cleared.
        for (std::size_t i = 0; i < panel->childCount(); ++i)
            if (auto* b = panel->GetChild(i)->GetComponent<engine::Button>(); b && !panel->GetChild(i)->destroyed())
                found.push_back(b);
        return found;
    }
    const glm::vec2 kCentre{640, 360};  // the wall, straight ahead of the camera

    engine::PhysicsWorld physics;
    engine::InputSystem input;
};

TEST_F(MaterialToolsTest, PressingAnObjectWithOptionsMakesOneButtonPerMaterialAndAButtonSwapsTheSlot) {
    Open();
    Press(kCentre);
    EXPECT_EQ(Switcher().SelectedObject, Object("Wall"));
    EXPECT_TRUE(
        engine::Log::Contains("Game object 'Wall' does not have a material option set.", engine::LogLevel::Info));
    // Stops the test here on a wrong count, since the clicks below index into the list. Three
    // options minus the empty one leave red at 0 and tiles at 1.
    ASSERT_EQ(Options().size(), 2u) << "the option without a material gets no button";

    Options()[0]->Click();  // red into slot 1
    EXPECT_EQ(Renderer("Wall").sharedMaterials[1]->name, "red");
    EXPECT_EQ(Renderer("Wall").sharedMaterials[0]->color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    // The lamp has a single slot: an option for slot 1 replaces its one material.
    ASSERT_EQ(Renderer("Wall/Lamp").sharedMaterials.size(), 1u);
    // Slot 1 does not exist on a renderer with one material, so the option falls back to the slot
    // there is.
    EXPECT_EQ(Renderer("Wall/Lamp").sharedMaterials[0]->name, "red");

    Options()[1]->Click();  // tiles into slot 0: the lamp has enough slots and takes the wall's materials
    EXPECT_EQ(Renderer("Wall").sharedMaterials[0]->name, "tiles");
    // Comparing whole lists also checks the length: the lamp grows from one material to the wall's
    // two, tiles and red.
    EXPECT_EQ(Renderer("Wall/Lamp").sharedMaterials, Renderer("Wall").sharedMaterials);
}

TEST_F(MaterialToolsTest, APressOverTheUIKeepsTheChoiceAndOneBesideClearsIt) {
    Open();
    Press(kCentre);
    ASSERT_EQ(Switcher().SelectedObject, Object("Wall"));
    Press(kCentre + glm::vec2(200, 0));  // over the cover image, in front of the wall
    EXPECT_EQ(Switcher().SelectedObject, Object("Wall"));
    EXPECT_EQ(Options().size(), 2u);

    Press({10, 710});  // nothing there: the marker stays while the choice holds
    EXPECT_EQ(Switcher().SelectedObject, Object("Wall"));
    // The post's box is 2 deep, so at z -2 its front face lies at z -3, the depth the press below
    // aims at. The wall's face is at z -0.1, so the post is hit first.
    Object("Post")->transform.localPosition = {-4, 2, -2};  // in front of the wall, with no changer of its own
    Frames(2);
    Press(glm::vec2(Get<engine::Camera>("Camera")->WorldToScreenPoint({-4, 2, -3})));
    // Hitting an object without options clears the choice, unlike hitting nothing at all.
    EXPECT_EQ(Switcher().SelectedObject, nullptr);
    EXPECT_TRUE(Options().empty());
}

TEST_F(MaterialToolsTest, ACallWithoutAMaterialLogsAndChangesNothing) {
    Open();
    // Chooses the wall first, so that there is an object the call could have changed.
    Press(kCentre);
    // An option without a material gets no button, so the null has to be passed by hand.
    Switcher().CallMaterial(nullptr, 0);
    EXPECT_TRUE(engine::Log::Contains(
        "You have not set a material option for this button. Please make sure all of your material options have a "
        "material selected.",
        engine::LogLevel::Error));
    EXPECT_EQ(Renderer("Wall").sharedMaterials[0]->color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST_F(MaterialToolsTest, ChangeByTagGivesEveryTaggedObjectACopyOfTheOptions) {
    // 26 is the length of the replaced text, quotes included. If the setting were spelled
    // differently in the scene, find would return npos and replace would throw.
    Open(std::string(kScene).replace(std::string(kScene).find(R"("ChangeChildObjects": true)"), 26,
                                     R"("ChangeByTag": true)"));
    // The scene gives the post no changer, so one found here was added through the shared Decor
    // tag.
    auto* copy = Object("Post")->GetComponent<MaterialChanger>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ChangeByTag);
    // The empty option is copied too, so entries keep their positions.
    ASSERT_EQ(copy->_Materials.size(), 3u);
    ASSERT_NE(copy->_Materials[0]._Material, nullptr);
    EXPECT_EQ(copy->_Materials[0]._Material->name, "red");
    EXPECT_EQ(copy->_Materials[0].MaterialIndex, 1);

    // The camera has another tag and no changer and drops out, and the rest keep the order they
    // were passed in. The results point into the live components, so they must not be used after
    // those are gone.
    const auto stats = MaterialChanger::TaggedStats({Object("Camera"), Object("Post"), Object("Wall")});
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[0], &copy->Stats);
    Press(kCentre);
    EXPECT_EQ(Switcher().AllObjectStats.size(), 2u) << "the choice applies to every tagged object";
}

TEST_F(MaterialToolsTest, CopyClassCopiesFieldsAndReferencesOnlyBetweenComponentsOfOneType) {
    Open();
    auto* source = Get<MaterialChanger>("Wall");
    auto* target = Object("Post")->AddComponent<MaterialChanger>();
    EXPECT_EQ(CopyClass::GetCopyOf(target, source), target);
    EXPECT_EQ(target->_Materials.size(), 3u);
    EXPECT_TRUE(target->ChangeChildObjects);
    // The cast hides the target's type from the compiler, so the mismatch has to be noticed at run
    // time, and the answer is null.
    EXPECT_EQ(CopyClass::GetCopyOf(static_cast<engine::Component*>(target), Get<MaterialManager>("Canvas/Switcher")),
              nullptr);

    // The source decides which type is added, which is what makes this static_cast valid.
    auto* manager = static_cast<MaterialManager*>(CopyClass::AddComponent(Object("Post"), &Switcher()));
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GUIPanel, Object("Canvas/Options")) << "references point at the same objects";
}

TEST_F(MaterialToolsTest, ThePaletteSamplesTheColourOrTheTextureUnderAHeldPointer) {
    Open(R"({"objects": [
      {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "Wall", "components": [{"type": "MeshRenderer", "sharedMaterials": [{"color": [0.2, 0.4, 0.6, 1]}]},
                                      {"type": "BoxCollider", "size": [6, 6, 0.2]}]},
      {"name": "Palette", "components": [{"type": "ObjectPalette"}]},
      {"name": "Painted", "components": [{"type": "MeshRenderer", "sharedMaterials": [{"color": [0, 1, 0, 1]}]},
                                         {"type": "ChangeColor", "ObjectPaletteToUse": "Palette"}]}]})");
    auto& palette = *Get<ObjectPalette>("Palette");
    input.SetMousePosition(kCentre);
    Frames(1);
    // The pointer is already over the wall here, so the position alone does not sample.
    EXPECT_EQ(palette.value, glm::vec4(0.0f)) << "only a held pointer samples";
    input.SetMouseButton(0, true);
    Frames(1);
    EXPECT_EQ(palette.value, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));

    // A textured object without a mesh collider: a warning, and the texture's corner pixel.
    Renderer("Wall").sharedMaterial()->mainTexture = engine::TextureLibrary::Get({}, "checker");
    // The button is still held from above, so one more frame samples again, now with a texture in
    // place.
    Frames(1);
    EXPECT_TRUE(engine::Log::Contains("ObjectPalette: 'Wall' has no mesh collider", engine::LogLevel::Warning));
    const auto& pixels = Renderer("Wall").sharedMaterial()->mainTexture->Texels();
    // Texels are bytes, so each is divided by 255 to compare with the palette's range of 0 to 1: a
    // byte of 51 becomes 0.2.
    EXPECT_EQ(palette.value, glm::vec4(pixels[0] / 255.0f, pixels[1] / 255.0f, pixels[2] / 255.0f, 1.0f));

    // A painter given only a palette paints nothing and does not complain.
    EXPECT_EQ(Renderer("Painted").sharedMaterial()->color, glm::vec4(0, 1, 0, 1));
    EXPECT_FALSE(engine::Log::Contains("No 'ColorPickerToUse' or 'ObjectPaletteToUse'", engine::LogLevel::Warning));
}

}  // namespace
}  // namespace tricircuit::testing
