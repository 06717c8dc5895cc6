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

CameraNoise* VirtualCamera::GetNoise() const { return noise_.Get(*gameObject()); }

void VirtualCamera::OnEnable() { placed_ = false; }

void VirtualCamera::Snap() { placed_ = false; }

void VirtualCamera::ApplyLens() {
    if (Camera* camera = camera_.Get(*gameObject())) {
        camera->fieldOfView = lens.fieldOfView;
        camera->nearClipPlane = lens.nearClipPlane;
        camera->farClipPlane = lens.farClipPlane;
    }
}

void VirtualCamera::LateUpdate() {
    ApplyLens();
    if (!follow) return;
    // The rig only places what is drawn: a run that draws no frame leaves the camera where it stands
    // (nothing but pictures, and the labels and sounds placed for them, reads its place). Its wall test
    // would have brought the physics world up to date with this frame's new colliders, as every query
    // does; that is done all the same, so the next step starts from the same world.
    if (!engine().framesDrawn()) {
        if (obstacles)
            if (PhysicsWorld* physics = PhysicsWorld::Of(engine())) physics->Flush();
        return;
    }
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
    if (obstacles) position_ = Unobstructed(targetPos, targetPos + glm::vec3(0, lookHeight, 0), position_);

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

glm::vec3 VirtualCamera::Unobstructed(const glm::vec3& base, const glm::vec3& aim, glm::vec3 chase) const {
    PhysicsWorld* physics = PhysicsWorld::Of(engine());
    if (!physics) return chase;
    // Rays: a swept sphere's hits along a wall that the line grazes come and go from frame to frame, and
    // its normals with them; obstacleClearance keeps the lens off the wall instead.
    const auto cast = [&](const glm::vec3& from, const glm::vec3& to, RaycastHit& hit, float& distance) {
        const glm::vec3 line = to - from;
        distance = glm::length(line);
        return distance > 1e-3f && physics->Raycast(from, line / distance, hit, distance + obstacleClearance, obstacles,
                                                    QueryTriggerInteraction::Ignore);
    };
    const auto level = [&base](const glm::vec3& p) { return glm::vec3(p.x, base.y, p.z); };
    // A wall between the target and the place above which the camera hangs (one lower than the camera
    // too: looking down over it, the camera would see the wall and not the target): the camera slides
    // off it sideways to the target's side, keeping its distance behind along the wall.
    RaycastHit hit;
    float distance = 0.0f;
    if (cast(base, level(chase), hit, distance)) {
        glm::vec3 normal{hit.normal.x, 0.0f, hit.normal.z};
        if (glm::length(normal) > 0.3f) {
            normal = glm::normalize(normal);
            const float beyond = glm::dot(hit.point - chase, normal) + obstacleClearance;
            if (beyond > 0.0f) chase += normal * beyond;
        }
    }
    // What still stands in the way (a corner, a roof, a wall behind the target): the camera closes in
    // along its arm from the aim point until both the aim point and the target's level see it clear.
    // The aim point is above the target, so against an upright wall the share of that level line at
    // which the wall stands is the share of the arm at which the camera reaches it.
    const glm::vec3 arm = chase - aim;
    float kept = 1.0f;
    if (cast(aim, chase, hit, distance))
        kept = std::min(kept, std::max(0.0f, hit.distance - obstacleClearance) / distance);
    if (cast(base, level(chase), hit, distance))
        kept = std::min(kept, std::max(0.0f, hit.distance - obstacleClearance) / distance);
    return aim + arm * kept;
}

}  // namespace engine
