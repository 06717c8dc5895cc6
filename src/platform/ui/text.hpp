#pragma once
// A UI text label. The layout, font and drawing come with the UI layer; game code sets the text.
#include <string>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace engine {

class Text : public Component {
public:
    // Designer fields
    std::string text;
    float fontSize = 24.0f;  // reference pixels
    glm::vec4 color{1.0f};

    void SetText(const std::string& value) { text = value; }
    void DeclareFields(FieldSet& f) override { f("text", text)("fontSize", fontSize)("color", color); }
};

}  // namespace engine
