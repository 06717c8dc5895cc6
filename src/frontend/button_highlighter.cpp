/*
 * Moves one frame object from icon to icon by changing its parent, so the icon it leaves needs no
 * clearing.
 */
#include "frontend/button_highlighter.hpp"

#include "platform/ui/rect_transform.hpp"

namespace tricircuit {

void ButtonHighlighter::SetButtonHighlighter(engine::GameObject* target) {
    if (!highlighter || !target) return;
    highlighter->SetParent(target, false);
    if (auto* rect = highlighter->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {0.0f, 0.0f};
    highlighter->SetSiblingIndex(0);
}

}  // namespace tricircuit
