#pragma once
// Keeps the floating place labels over the karts readable when karts bunch up: a label that would cover
// a nearer kart's label is lifted to sit just above it, so close karts show their labels stacked.

#include <vector>

#include <glm/vec2.hpp>

namespace tricircuit {

struct PlaceLabelBox {
    glm::vec2 at{0.0f};    // canvas units: the bottom centre of the label where its kart shows
    glm::vec2 size{0.0f};  // canvas units: the width and height of its text
    float away = 0.0f;     // m from the camera to the kart; nearer labels keep their place
    bool shown = false;    // hidden labels take no room
    float lift = 0.0f;     // out: canvas units the label is raised by
};

// Fills every box's lift. order is scratch space, kept by the caller so that no frame allocates.
void StackPlaceLabels(std::vector<PlaceLabelBox>& boxes, std::vector<int>& order);

}  // namespace tricircuit
