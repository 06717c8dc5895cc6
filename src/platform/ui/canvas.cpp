#include "platform/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/ui/ui_system.hpp"

namespace engine {

float Canvas::ScaleFor(glm::vec2 screen) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    // Blending in log space keeps the two extremes symmetric: halving the width and doubling the height
    // at a match of 0.5 leaves the scale at 1.
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(w + (h - w) * m);
}

void Canvas::OnEnable() {
    if (UISystem* ui = engine().GetSubsystem<UISystem>()) ui->CanvasLive(this, true);
}

void Canvas::OnDisable() {
    if (UISystem* ui = engine().GetSubsystem<UISystem>()) ui->CanvasLive(this, false);
}

void Canvas::DeclareFields(FieldSet& f) {
    f("referenceResolution", referenceResolution)("matchWidthOrHeight", matchWidthOrHeight)("sortingOrder",
                                                                                            sortingOrder);
}

}  // namespace engine
