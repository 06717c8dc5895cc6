#pragma once
// The frame drawn behind the selected car's icon in the menu.
#include "platform/core/fields.hpp"
#include "platform/core/singleton.hpp"

namespace tricircuit {

class ButtonHighlighter : public engine::Singleton<ButtonHighlighter> {
public:
    // Designer fields
    engine::GameObject* highlighter = nullptr;  // a UI frame

    // The frame becomes the target's first child, centred on it, so it draws behind the target's children.
    void SetButtonHighlighter(engine::GameObject* target);
    void DeclareFields(engine::FieldSet& f) override { f("highlighter", highlighter); }
};

}  // namespace tricircuit
