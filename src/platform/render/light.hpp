#pragma once
// The sun: a directional light shining along its object's +Z. The renderer uses the first enabled one;
// it casts the shadows of every renderer that casts them within `shadowDistance` of the camera.
#include <glm/glm.hpp>

#include "platform/render/render_frame.hpp"

namespace engine {

class Light : public RenderComponent {
public:
    // Designer fields
    glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.6f;   // 0..1, how much of the sunlight a shadow takes away
    float shadowDistance = 70.0f;  // m from the camera that shadows cover

    glm::vec3 direction() const { return transform().forward(); }

    void Gather(RenderFrame& frame) override { frame.lights.push_back(this); }
    void DeclareFields(FieldSet& f) override {
        f("color", color)("intensity", intensity)("shadows", shadows)("shadowStrength", shadowStrength)(
            "shadowDistance", shadowDistance);
    }
};

}  // namespace engine
