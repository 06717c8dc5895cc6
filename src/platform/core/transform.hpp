#pragma once
// Position, rotation and scale of a scene object relative to its parent, with world-space views.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;
    // Euler angles in degrees (x pitch, y yaw, z roll), the form designers write.
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // +Z is forward, +Y up, +X right.
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const { return glm::inverse(rotation()) * world; }
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void Rotate(const glm::vec3& eulerDegrees);  // about the local axes

private:
    // The matrices are kept with the values they were made from and made again only when those
    // differ bit for bit, so a transform read many times a frame (a kart, a waypoint, a camera) costs a
    // comparison instead of a walk up its parents building every matrix.
    const glm::mat4& CachedLocal() const;
    const glm::mat4& CachedWorld() const;

    GameObject* owner_;
    mutable glm::vec3 madeFromPosition_{0.0f};
    mutable glm::quat madeFromRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 madeFromScale_{1.0f};
    mutable glm::mat4 local_{1.0f};
    mutable glm::mat4 madeFromParent_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 madeFromWorld_{1.0f};
    mutable glm::mat4 inverse_{1.0f};
    mutable bool localValid_ = false, worldValid_ = false, inverseValid_ = false;
};

// Euler degrees (applied Z, then X, then Y, as designers expect yaw to be outermost) to a rotation.
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);
// EulerFromQuat(q).y alone (the same bits), for code that turns an object about up and keeps its heading.
float YawFromQuat(const glm::quat& q);

}  // namespace engine
