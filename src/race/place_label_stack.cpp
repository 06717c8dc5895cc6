#include "race/place_label_stack.hpp"

#include <cmath>

namespace tricircuit {

namespace {

constexpr float Gap = 2.0f;  // canvas units between stacked labels

bool Overlaps(const PlaceLabelBox& a, float aBottom, const PlaceLabelBox& b, float bBottom) {
    return std::fabs(a.at.x - b.at.x) < (a.size.x + b.size.x) * 0.5f && aBottom < bBottom + b.size.y + Gap &&
           bBottom < aBottom + a.size.y + Gap;
}

}  // namespace

void StackPlaceLabels(std::vector<PlaceLabelBox>& boxes, std::vector<int>& order) {
    order.clear();
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        boxes[i].lift = 0.0f;
        if (!boxes[i].shown) continue;
        // Insertion by distance: a handful of karts, and stable for equal distances.
        auto at = order.end();
        while (at != order.begin() && boxes[*(at - 1)].away > boxes[i].away) --at;
        order.insert(at, i);
    }
    for (std::size_t k = 1; k < order.size(); ++k) {
        PlaceLabelBox& box = boxes[order[k]];
        // Each lift clears one nearer label; a lift can land on another, so look again until clear.
        for (std::size_t pass = 0; pass < k; ++pass) {
            bool moved = false;
            for (std::size_t j = 0; j < k; ++j) {
                const PlaceLabelBox& nearer = boxes[order[j]];
                const float nearerBottom = nearer.at.y + nearer.lift;
                if (!Overlaps(box, box.at.y + box.lift, nearer, nearerBottom)) continue;
                box.lift = nearerBottom + nearer.size.y + Gap - box.at.y;
                moved = true;
            }
            if (!moved) break;
        }
    }
}

}  // namespace tricircuit
