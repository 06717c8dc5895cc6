#include <gtest/gtest.h>

#include "garage/color_picker_wheel_ui.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/ui_fixture.hpp"
#include "support/game_fixture.hpp"

namespace tricircuit::testing {
namespace {

class ColorPickerTest : public GameTest<UITest> {
protected:
    ColorPickerWheelUI& Picker(bool circular, const char* sprite = "cloth@FF2000") {
        EXPECT_TRUE(LoadText(std::string(R"({"objects": [{"name": "Canvas", "components": [
            {"type": "Canvas", "referenceResolution": [1920, 1080]}], "children": [
            {"name": "Spectrum", "components": [{"type": "RectTransform", "sizeDelta": [400, 200]},
                {"type": "Image", "sprite": ")") +
                             sprite + R"("},
                {"type": "ColorPickerWheelUI", "colorPalette": "Canvas/Spectrum", "thumb": "Canvas/Spectrum/Thumb",
                 "circular": )" +
                             (circular ? "true" : "false") + R"(}],
             "children": [{"name": "Thumb", "components": [{"type": "RectTransform", "sizeDelta": [20, 20]},
                {"type": "Image"}]}]}]},
            {"name": "Box", "components": [{"type": "MeshRenderer", "sharedMaterials": [{"color": [0, 1, 0, 1]}]},
                {"type": "ChangeColor", "ColorPicker": "Canvas/Spectrum"}]}]})"));
        ui.SetScreenSize({1920, 1080});
        ui.Layout(Engine());
        Frames(1);
        return *Object("Canvas/Spectrum")->GetComponent<ColorPickerWheelUI>();
    }
};

TEST_F(ColorPickerTest, ARectangularSpectrumKeepsTheThumbOnItsEdgeWithOneUnitOfSlackOnTheRight) {
    ColorPickerWheelUI& picker = Picker(false);
    EXPECT_LT(picker.value.a, 1.0f) << "nothing picked yet";
    engine::Material& box = *Object("Box")->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    Frames(1);
    EXPECT_EQ(box.color, glm::vec4(0, 1, 0, 1)) << "an untouched picker paints nothing";
    picker.MoveThumb({3000, -50});
    Frames(1);
    EXPECT_EQ(box.color, picker.value);
    EXPECT_EQ(picker.thumbOffset, glm::vec2(201, -100));
    EXPECT_EQ(picker.value.a, 1.0f);
    EXPECT_GT(picker.value.r, 0.7f);
    EXPECT_LT(picker.value.b, 0.2f);
    picker.ResetTumb();
    EXPECT_EQ(picker.thumbOffset, glm::vec2(0.0f));
}

TEST_F(ColorPickerTest, ACircularSpectrumKeepsTheThumbInsideItsCircle) {
    ColorPickerWheelUI& picker = Picker(true);
    picker.MoveThumb({960 + 300, 540 + 400});
    EXPECT_NEAR(glm::length(picker.thumbOffset), 100.0f, 1e-3f);
    EXPECT_NEAR(picker.thumbOffset.x / picker.thumbOffset.y, 300.0f / 400.0f, 1e-4f);
    picker.MoveThumb({960 + 30, 540 - 40});
    EXPECT_EQ(picker.thumbOffset, glm::vec2(30, -40));
}

// The garage shows the car's colour on the spectrum: the thumb goes to the nearest colour the spectrum has,
// inside the circle of a round one, and picks nothing; a thumb already on that colour stays where it is.
TEST_F(ColorPickerTest, ShowingAColourPutsTheThumbOnItWithoutPickingIt) {
    for (bool circular : {false, true}) {
        ColorPickerWheelUI& picker = Picker(circular, "spectrum");
        // Orange lies outside the round spectrum's circle (hues from green to blue only).
        for (glm::vec4 colour : {glm::vec4(0, 0, 1, 1), glm::vec4(1, 0.5f, 0, 1), glm::vec4(0.5f, 1, 0.5f, 1)}) {
            if (circular && colour.b == 0.0f) continue;
            picker.ShowColor(colour);
            EXPECT_LT(glm::length(glm::vec3(picker.ThumbColor() - colour)), 0.05f) << circular << " " << colour.g;
            EXPECT_LE(glm::length(picker.thumbOffset), circular ? 100.0f + 1e-3f : 224.0f);
        }
        EXPECT_LT(picker.value.a, 1.0f) << "showing is not picking";
        EXPECT_FALSE(picker.WasClicked);
    }
    // Red sits at both ends of the spectrum: a thumb picked on the right-hand red is not moved to the left.
    ColorPickerWheelUI& picker = Picker(false, "spectrum");
    picker.MoveThumb({960 + 200, 540});
    const glm::vec2 picked = picker.thumbOffset;
    picker.ShowColor(picker.value);
    EXPECT_EQ(picker.thumbOffset, picked);
}

}  // namespace
}  // namespace tricircuit::testing
