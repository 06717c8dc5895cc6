#pragma once
// A chase camera rig: follows a target from behind at a damped offset, aims a little ahead of where the
// target is going, and drives the lens (field of view) of the Camera on the same object. A CameraNoise on
// the same object adds shake. Game code reaches the rig through the kart's data and writes
// lens.fieldOfView and the noise gains; the rig does the rest after all frame updates.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/cached_component.hpp"
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/physics/physics_types.hpp"

namespace engine {

class Camera;
class CameraNoise;

struct LensSettings {
    float fieldOfView = 60.0f;  // degrees, vertical
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    void DeclareFields(FieldSet& f) {
        f("fieldOfView", fieldOfView)("nearClipPlane", nearClipPlane)("farClipPlane", farClipPlane);
    }
};

class VirtualCamera : public Component {
public:
    // Designer fields
    GameObject* follow = nullptr;  // what the camera chases
    LensSettings lens;
    glm::vec3 followOffset{0.0f, 2.4f, -5.5f};  // m, behind and above the target in its heading frame
    float positionDamping = 0.12f;              // s to close most of the gap to the chase point
    float headingDamping = 0.25f;               // s for the camera to swing round behind a turning target
    float lookHeight = 1.0f;                    // m above the target that the camera aims at
    float lookAheadTime = 0.25f;                // s of the target's motion the aim leads by
    float lookAheadSmoothing = 0.3f;            // s over which the lead follows changes of speed
    float maxLookAhead = 6.0f;                  // m, longest lead
    LayerMask obstacles = 0;                    // walls the camera never goes behind: it closes in instead
    float obstacleClearance = 0.4f;             // m kept between the camera and such a wall

    CameraNoise* GetNoise() const;
    // Puts the camera at its chase point at once (after a reset or a teleport of the target).
    void Snap();

    void OnEnable() override;
    void LateUpdate() override;
    void DeclareFields(FieldSet& f) override {
        f("follow", follow)("lens", lens)("followOffset", followOffset)("positionDamping", positionDamping)(
            "headingDamping", headingDamping)("lookHeight", lookHeight)("lookAheadTime", lookAheadTime)(
            "lookAheadSmoothing", lookAheadSmoothing)("maxLookAhead", maxLookAhead)("obstacles", obstacles)(
            "obstacleClearance", obstacleClearance);
    }

private:
    void ApplyLens();
    // The chase point moved to the target's (base's) side of the walls between them, and pulled in front
    // of any obstacle between it and the aim point.
    glm::vec3 Unobstructed(const glm::vec3& base, const glm::vec3& aim, glm::vec3 chase) const;

    // Run-time state
    bool placed_ = false;
    glm::vec3 position_{0.0f};  // damped position before noise
    float heading_ = 0.0f;      // radians about world up, damped
    glm::vec3 lastTarget_{0.0f};
    glm::vec3 lead_{0.0f};  // m, smoothed look-ahead
    // The object's camera and noise, asked for every frame.
    CachedComponent<Camera> camera_;
    mutable CachedComponent<CameraNoise> noise_;
};

}  // namespace engine
