#pragma once
// A simulated body. Its settings are plain fields that the physics world applies before each step; its
// motion (velocity, spin, forces) is read and written through the methods, straight on the simulation.
#include <array>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/physics/physics_types.hpp"

class btCollisionShape;
class btRigidBody;

namespace engine {

// Scene files may write constraints by name: "FreezeRotation", or ["FreezeRotationX", "FreezeRotationZ"].
template <>
struct EnumNames<RigidbodyConstraints> {
    static constexpr std::array<std::pair<std::string_view, int>, 10> kNames{{
        {"None", 0},
        {"FreezePositionX", 2},
        {"FreezePositionY", 4},
        {"FreezePositionZ", 8},
        {"FreezeRotationX", 16},
        {"FreezeRotationY", 32},
        {"FreezeRotationZ", 64},
        {"FreezePosition", 14},
        {"FreezeRotation", 112},
        {"FreezeAll", 126},
    }};
    static constexpr bool kFlags = true;
};

class Collider;
class PhysicsWorld;

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Designer fields (applied by the physics world before every step)
    float mass = 1.0f;          // kg
    float drag = 0.0f;          // 1/s: velocity *= max(0, 1 - drag * step) every step
    float angularDrag = 0.05f;  // 1/s, the same rule for the spin
    bool useGravity = true;
    bool isKinematic = false;  // moved by its transform, pushes others, is not pushed
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    float maxAngularVelocity = 0.0f;  // rad/s; 0: the world's default
    glm::vec3 inertiaTensor{0.0f};    // kg m^2 about the body's axes; zero: from its colliders
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

    glm::vec3 velocity() const;  // m/s
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // rad/s, world axes
    void SetAngularVelocity(const glm::vec3& w);
    // The simulated pose (as of the last step or the last teleport).
    glm::vec3 position() const;
    glm::quat rotation() const;
    // Teleports the body and its object.
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    // The velocity of a point fixed to the body, m/s.
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);

    // The cap in use: the own value, or the world's default.
    float effectiveMaxAngularVelocity() const;

    void Awake() override;
    void Prepare() override;  // room for its colliders and in the world's lists, at load
    void OnEnable() override;
    void OnDisable() override;
    void DeclareFields(FieldSet& f) override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldState;
    friend class BodyFollower;

    void ApplySettings(float step);
    void ApplyMass();
    void ZeroFrozenAxes();
    glm::vec3 ScaledForce(const glm::vec3& f, ForceMode mode) const;

    // Run-time state
    std::unique_ptr<btRigidBody> body_;
    std::shared_ptr<btCollisionShape> shape_;
    std::vector<Collider*> colliders_;  // the solid colliders of its shape, in shape order
    PhysicsWorld* world_ = nullptr;
    Rigidbody* forceTarget_ = nullptr;  // a follower hands its linear forces to the body it follows
    bool inWorld_ = false;
    bool shapeDirty_ = true;
    int depth_ = 0;  // in the scene hierarchy: parents are written back first
    float appliedMass_ = -1.0f;
    float appliedDrag_ = -1.0f;
    float appliedAngularDrag_ = -1.0f;
    float appliedStep_ = -1.0f;
    bool appliedKinematic_ = false;
    bool appliedGravity_ = true;
    RigidbodyConstraints appliedConstraints_ = RigidbodyConstraints::None;
    int appliedDetection_ = -1;  // CollisionDetectionMode; -1: to be applied
    glm::vec3 appliedInertia_{-1.0f};
    glm::vec3 syncedPosition_{0.0f};
    glm::quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocityBeforeStep_{0.0f};  // m/s, what contacts report as the impact velocity
    // Shown between steps: the world poses of the last two steps, and the object's local pose as the
    // last step left it and as it is shown.
    struct StepPoses {
        glm::vec3 previousPosition{0.0f}, position{0.0f};
        glm::quat previousRotation{1.0f, 0.0f, 0.0f, 0.0f}, rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 steppedLocalPosition{0.0f}, shownLocalPosition{0.0f};
        glm::quat steppedLocalRotation{1.0f, 0.0f, 0.0f, 0.0f}, shownLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
        int steps = 0;  // steps recorded since the last jump (0, 1 or 2: both poses valid)
        bool shown = false;
    } poses_;
};

}  // namespace engine
