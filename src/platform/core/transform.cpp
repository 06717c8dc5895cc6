/*
 * Turns a scene object's local position, rotation and scale into matrices and world-space values,
 * and world-space values back into local ones. Setters write only the public local fields; readers
 * compare those fields with the copies each cached matrix was built from. A change therefore
 * spreads on the next read, from the local matrix to the world matrix and then to the inverse.
 * These const reads write the mutable caches.
 */
#include "platform/core/transform.hpp"

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/game_object.hpp"

namespace engine {

glm::quat QuatFromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

namespace {

// The pieces of the Euler angles below, shared by all three angles and by the yaw alone, so both give
// the same bits.
float PitchSine(const glm::mat3& m) { return glm::clamp(-m[2][1], -1.0f, 1.0f); }

// The third column of Y * X * Z is (sin y cos x, -sin x, cos y cos x), so its x and z give the yaw
// while cos x is well above 0. Past a pitch sine of 0.9999, about 89.2 degrees, both fade towards
// 0 and the first column is read instead.
float YawRadians(const glm::mat3& m, float pitchSine) {
    return std::abs(pitchSine) < 0.9999f ? std::atan2(m[2][0], m[2][2]) : std::atan2(-m[0][2], m[0][0]);
}

}  // namespace

glm::vec3 EulerFromQuat(const glm::quat& q) {
    // Inverse of the Y * X * Z composition above.
    const glm::mat3 m = glm::mat3_cast(q);
    const float sx = PitchSine(m);
    const float x = std::asin(sx), y = YawRadians(m, sx);
    // Near vertical, yaw and roll turn about the same axis, so roll is set to 0 and yaw carries
    // the whole turn.
    const float z = std::abs(sx) < 0.9999f ? std::atan2(m[0][1], m[1][1]) : 0.0f;
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    // asin and atan2 also return negative angles: -30 becomes 330.
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0.0f) deg[i] += 360.0f;
    return deg;
}

float YawFromQuat(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(q);
    float yaw = glm::degrees(YawRadians(m, PitchSine(m)));
    if (yaw < 0.0f) yaw += 360.0f;
    return yaw;
}

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform : nullptr;
}

namespace {

// Compares bits, not values: an unchanged NaN matches itself and does not force a rebuild on every
// read.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

const glm::mat4& Transform::CachedLocal() const {
    if (!localValid_ || !SameBits(localPosition, madeFromPosition_) || !SameBits(localRotation, madeFromRotation_) ||
        !SameBits(localScale, madeFromScale_)) {
        madeFromPosition_ = localPosition;
        madeFromRotation_ = localRotation;
        madeFromScale_ = localScale;
        const glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation);
        local_ = glm::scale(m, localScale);
        localValid_ = true;
        // CachedWorld() compares only the parent's matrix, so a new local matrix has to mark the
        // world matrix stale here.
        worldValid_ = false;
    }
    return local_;
}

const glm::mat4& Transform::CachedWorld() const {
    // Must run before worldValid_ is tested, because it may clear that flag.
    const glm::mat4& local = CachedLocal();
    const Transform* p = parent();
    if (!p) return local;
    const glm::mat4& parentWorld = p->CachedWorld();
    if (!worldValid_ || !SameBits(parentWorld, madeFromParent_)) {
        madeFromParent_ = parentWorld;
        world_ = parentWorld * local;
        worldValid_ = true;
    }
    return world_;
}

glm::mat4 Transform::LocalMatrix() const { return CachedLocal(); }

glm::mat4 Transform::LocalToWorld() const { return CachedWorld(); }

glm::mat4 Transform::WorldToLocal() const {
    const glm::mat4& world = CachedWorld();
    if (!inverseValid_ || !SameBits(world, madeFromWorld_)) {
        madeFromWorld_ = world;
        inverse_ = glm::inverse(world);
        inverseValid_ = true;
    }
    return inverse_;
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* p = parent();
    // Solves parent * local = world for local; the order of the product matters.
    localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

// Multiplies per axis and ignores rotation. Under a parent scaled (2, 1, 1), a child turned 90
// degrees about Z is really stretched along its own y, yet this still gives (2, 1, 1).
glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale : localScale;
}

glm::vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
glm::vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = QuatFromEuler(degrees); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(CachedWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    // A direction this short cannot be normalised reliably, so the rotation is left as it was.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; normalising stops rounding
    // errors building up over repeated calls.
    localRotation = glm::normalize(localRotation * QuatFromEuler(eulerDegrees));
}

}  // namespace engine
