#pragma once
// The look of an environment: sky colours, ambient light and fog. One per race or menu scene; the
// renderer uses the first enabled one and neutral defaults without it.
#include <glm/glm.hpp>

#include "platform/render/render_frame.hpp"

namespace engine {

class RenderSettings : public RenderComponent {
public:
    // Designer fields
    glm::vec4 skyTopColor{0.25f, 0.5f, 0.9f, 1.0f};
    glm::vec4 skyHorizonColor{0.75f, 0.85f, 0.95f, 1.0f};
    glm::vec4 skyGroundColor{0.6f, 0.58f, 0.52f, 1.0f};      // below the horizon
    float sunDiscSize = 0.03f;                               // 0..1, the sun's disc in the sky (0: none)
    glm::vec4 ambientSkyColor{0.42f, 0.47f, 0.56f, 1.0f};    // light on faces turned up
    glm::vec4 ambientGroundColor{0.3f, 0.27f, 0.22f, 1.0f};  // light on faces turned down
    bool fog = true;
    glm::vec4 fogColor{0.75f, 0.85f, 0.95f, 1.0f};
    float fogStartDistance = 60.0f;  // m
    float fogEndDistance = 320.0f;   // m

    void Gather(RenderFrame& frame) override {
        if (!frame.settings) frame.settings = this;
    }
    void DeclareFields(FieldSet& f) override {
        f("skyTopColor", skyTopColor)("skyHorizonColor", skyHorizonColor)("skyGroundColor", skyGroundColor)(
            "sunDiscSize", sunDiscSize)("ambientSkyColor", ambientSkyColor)("ambientGroundColor", ambientGroundColor)(
            "fog", fog)("fogColor", fogColor)("fogStartDistance", fogStartDistance)("fogEndDistance", fogEndDistance);
    }
};

}  // namespace engine
