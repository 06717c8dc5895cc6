#pragma once
// The root of a UI layout. Its children are laid out in canvas units: the reference resolution the
// designers wrote the layout for (a landscape phone), scaled to the screen by matching its width,
// its height or a blend of both. Canvases draw in their sorting order, later ones on top.
#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace engine {

class Canvas : public Component {
public:
    // Designer fields
    glm::vec2 referenceResolution{1920.0f, 1080.0f};  // canvas units
    float matchWidthOrHeight = 0.5f;                  // 0 follows the screen width, 1 its height
    int sortingOrder = 0;

    // Screen pixels per canvas unit on a screen of this size.
    float ScaleFor(glm::vec2 screenPixels) const;
    void DeclareFields(FieldSet& f) override;
    // The UI back-end keeps the list of live canvases, so its layout never searches the scene.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
