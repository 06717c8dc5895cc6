#pragma once
// The race screen's readout texts; entry 0 shows the checkpoint place.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/text.hpp"

namespace tricircuit {

class HUD : public engine::Component {
public:
    // Designer fields
    std::vector<engine::Text*> text;

    void HudUpdate(const std::string& textPosition) {
        if (!text.empty() && text[0]) text[0]->SetText(textPosition);
    }
    void DeclareFields(engine::FieldSet& f) override { f("text", text); }
};

}  // namespace tricircuit
