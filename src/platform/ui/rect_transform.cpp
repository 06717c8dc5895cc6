/*
 * Places a UI rectangle inside its parent from anchors, pivot and offsets, and intersects
 * rectangles. Reading rect() may first run a layout that was put off.
 */
#include "platform/ui/rect_transform.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/ui/ui_system.hpp"

namespace engine {

UIRect UIRect::Intersect(const UIRect& o) const {
    UIRect r{glm::max(min, o.min), glm::min(max, o.max)};
    // Rectangles that do not overlap give an empty result instead of an inverted one.
    r.max = glm::max(r.max, r.min);
    return r;
}

UIRect RectTransform::Place(const UIRect& parent) const {
    const glm::vec2 size = parent.size();
    const glm::vec2 a0 = parent.min + size * anchorMin;
    const glm::vec2 a1 = parent.min + size * anchorMax;
    const glm::vec2 own = (a1 - a0) + sizeDelta;
    // In a parent 100 wide, with anchors and pivot at 0.5, sizeDelta 40 and anchoredPosition 10,
    // the pivot lands at 60 and the rectangle spans 40 to 80.
    const glm::vec2 pivotAt = a0 + (a1 - a0) * pivot + anchoredPosition;
    const glm::vec2 lo = pivotAt - own * pivot;
    return {lo, lo + own};
}

const UIRect& RectTransform::rect() const {
    // A run that draws no frame lays out when the layout is first read.
    if (UISystem::anyDeferring())
        if (const UISystem* ui = engine().GetSubsystem<UISystem>()) ui->LayoutRead();
    return rect_;
}

void RectTransform::DeclareFields(FieldSet& f) {
    f("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)("anchoredPosition", anchoredPosition)("sizeDelta",
                                                                                                            sizeDelta);
}

}  // namespace engine
