#pragma once
// A UI text label in a DejaVu face, aligned in its rectangle, with an optional outline or drop shadow
// so it stays legible over the race. Game code sets the text; the UI system lays it out and draws it.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/ui/graphic.hpp"

namespace engine {

class Font;

class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft = 0,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };
    enum class Effect { None = 0, Shadow = 1, Outline = 2 };

    Text() { raycastTarget = false; }

    // Designer fields
    std::string text;
    float fontSize = 24.0f;  // reference pixels
    std::string font = "DejaVuSans-Bold";
    Alignment alignment = Alignment::MiddleCenter;
    bool wrap = false;  // break lines at spaces to fit the width
    Effect effect = Effect::Outline;
    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.85f};
    glm::vec2 effectDistance{2.0f, 2.0f};  // canvas units

    void SetText(const std::string& value) { text = value; }
    void Paint(UIPainter& painter, const UIRect& rect, float scale) override;
    void DeclareFields(FieldSet& f) override;

private:
    // Run-time state
    std::shared_ptr<const Font> loaded_;
    std::string loadedFace_;
    std::u32string decoded_;
    std::string decodedFrom_;
    std::vector<std::u32string> lines_;
    float brokenWidth_ = 0.0f;  // atlas pixels the lines were broken for
};

}  // namespace engine
