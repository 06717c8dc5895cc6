#include "platform/render/virtual_camera.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/camera_noise.hpp"

namespace engine {

namespace {
// Fraction of a gap closed in dt with an exponential approach of time constant tau.
float Approach(float dt, float tau) { return tau <= 0.0f ? 1.0f : 1.0f - std::exp(-dt / tau); }

float Heading(const glm::vec3& forward, float fallback) {
    if (forward.x * forward.x + forward.z * forward.z < 1e-6f) return fallback;
    return std::atan2(forward.x, forward.z);
}

float WrapAngle(float a) {
    const float pi = 3.14159265f;
    while (a > pi) a -= 2 * pi;
    while (a < -pi) a += 2 * pi;
    return a;
}
}  // namespace

CameraNoise* VirtualCamera::GetNoise() const { return gameObject()->GetComponent<CameraNoise>(); }

void VirtualCamera::OnEnable() { placed_ = false; }

void VirtualCamera::Snap() { placed_ = false; }

void VirtualCamera::ApplyLens() {
    if (Camera* camera = gameObject()->GetComponent<Camera>()) {
        camera->fieldOfView = lens.fieldOfView;
        camera->nearClipPlane = lens.nearClipPlane;
        camera->farClipPlane = lens.farClipPlane;
    }
}

void VirtualCamera::LateUpdate() {
    ApplyLens();
    if (!follow) return;
    const float dt = engine().time.deltaTime;
    const Transform& target = follow->transform;
    const glm::vec3 targetPos = target.position();
    const float targetHeading = Heading(target.forward(), heading_);

    if (!placed_) {
        heading_ = targetHeading;
        lastTarget_ = targetPos;
        lead_ = glm::vec3(0.0f);
    } else if (dt > 0.0f) {
        heading_ = WrapAngle(heading_ + WrapAngle(targetHeading - heading_) * Approach(dt, headingDamping));
        glm::vec3 velocity = (targetPos - lastTarget_) / dt;
        velocity.y = 0.0f;
        // Backing up, the aim does not lead towards the camera: the target stays in the middle of the view.
        const glm::vec3 facing = glm::normalize(glm::vec3(std::sin(heading_), 0.0f, std::cos(heading_)));
        const float backwards = glm::dot(velocity, facing);
        if (backwards < 0.0f) velocity -= facing * backwards;
        glm::vec3 lead = velocity * lookAheadTime;
        if (glm::length(lead) > maxLookAhead) lead = glm::normalize(lead) * maxLookAhead;
        lead_ += (lead - lead_) * Approach(dt, lookAheadSmoothing);
        lastTarget_ = targetPos;
    }

    const glm::quat headingRotation = glm::angleAxis(heading_, glm::vec3(0, 1, 0));
    const glm::vec3 chasePoint = targetPos + headingRotation * followOffset;
    if (!placed_) position_ = chasePoint;
    else position_ += (chasePoint - position_) * Approach(dt, positionDamping);
    placed_ = true;
    // Never behind a wall: the damped position is pulled in front of whatever stands between it and
    // the target.
    if (obstacles) position_ = Unobstructed(targetPos + glm::vec3(0, lookHeight, 0), position_);

    const glm::vec3 aim = targetPos + glm::vec3(0, lookHeight, 0) + lead_ - position_;
    glm::quat rotation =
        glm::length(aim) > 1e-4f ? glm::quatLookAtLH(glm::normalize(aim), glm::vec3(0, 1, 0)) : transform().rotation();
    glm::vec3 position = position_;
    if (CameraNoise* noise = GetNoise()) {
        noise->Advance(dt);
        position += rotation * noise->positionOffset;
        rotation = rotation * noise->rotationOffset;
    }
    transform().SetPosition(position);
    transform().SetRotation(rotation);
}

glm::vec3 VirtualCamera::Unobstructed(const glm::vec3& aim, const glm::vec3& chase) const {
    PhysicsWorld* physics = PhysicsWorld::Of(engine());
    const glm::vec3 towards = chase - aim;
    const float distance = glm::length(towards);
    if (!physics || distance < 1e-3f) return chase;
    RaycastHit hit;
    const float reach = distance + obstacleClearance;
    if (!physics->SphereCast(aim, 0.2f, towards / distance, hit, reach, obstacles, QueryTriggerInteraction::Ignore))
        return chase;
    const float kept = std::max(0.0f, hit.distance - obstacleClearance);
    return kept < distance ? aim + towards / distance * kept : chase;
}

}  // namespace engine
