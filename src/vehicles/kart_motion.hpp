#pragma once
// The pieces of the arcade kart model that the player's kart and the AI karts share: the ground test
// under the drive sphere, tilting the kart body onto the ground and the visible wheels following the
// sphere.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/cached_component.hpp"
#include "platform/physics/physics_types.hpp"

namespace engine {
class GameObject;
class PhysicsWorld;
class Rigidbody;
class SphereCollider;
}  // namespace engine

namespace tricircuit {

enum class MovementMode { Velocity = 0, AngularVelocity = 1 };
enum class groundCheck { rayCast = 0, sphereCaste = 1 };

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// a / b for speed ratios, 0 while b is not set.
inline float Ratio(float a, float b) { return b > 0.0f ? a / b : 0.0f; }

constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// Whether the drive sphere stands on drivable ground: a sphere of `radius` + 0.1 cast along the kart's
// down axis from above the sphere, or a ray straight down from its centre, both up to the collider's
// radius + 0.2. Fills `hit` and the cast's `origin`.
bool KartGroundTest(engine::PhysicsWorld& physics, const engine::Rigidbody& sphere, float radius, groundCheck mode,
                    engine::LayerMask drivableSurface, const glm::vec3& kartUp, engine::RaycastHit& hit,
                    glm::vec3& origin);

// Puts a kart 8 m above a reset point, facing the way the point faces. The kart body's simulated pose is
// set at once: a fixed step that tilts the body before the physics takes the new place would otherwise
// turn the kart back to where it faced before.
void PlaceAbove(engine::GameObject& kart, engine::Rigidbody* body, const engine::GameObject& point);

// The last ground test of one kart. The kart, its skid points and its sounds all ask within one physics
// step, and the next step's first question is asked from where the frame left the kart: a question asked
// again from the same place is answered from here while the ground cannot have changed (the same static
// layers, or the same step).
struct GroundTestMemo {
    bool valid = false;
    std::uint64_t layersVersion = 0;  // PhysicsWorld::StaticLayersVersion of the surface, 0: none
    double fixedTime = 0.0;           // when layersVersion is 0
    glm::vec3 centre{0.0f}, kartUp{0.0f};
    float radius = 0.0f, colliderRadius = 0.0f;
    groundCheck mode = groundCheck::rayCast;
    engine::LayerMask drivableSurface = 0;
    bool hitsTriggers = false;
    bool grounded = false;
    engine::RaycastHit hit;
    glm::vec3 origin{0.0f};
    engine::CachedComponent<engine::SphereCollider> collider;  // on the drive sphere's object
};

// KartGroundTest, asked once per place while the ground stays: `fixedTime` is the time of the current
// physics step.
bool KartGroundTest(GroundTestMemo& memo, double fixedTime, engine::PhysicsWorld& physics,
                    const engine::Rigidbody& sphere, float radius, groundCheck mode, engine::LayerMask drivableSurface,
                    const glm::vec3& kartUp, engine::RaycastHit& hit, glm::vec3& origin);

// Turns the body's up axis toward `towards` by a spherical interpolation `fraction`.
void AlignKartBody(engine::Rigidbody& body, const glm::vec3& towards, float fraction);

// The wheels' roll angle (rad) advanced by the ground speed along the body over dt.
float RollWheels(float spin, const engine::Rigidbody* sphere, const engine::Rigidbody* body, float wheelRadius,
                 float dt);

// Tells when a kart trying to drive gets nowhere: it must get `distance` m away from where it last was
// within `seconds` of trying, or it is stuck (the caller puts it back on the road).
struct StuckWatch {
    glm::vec3 anchor{0.0f};
    float trying = 0.0f;  // s since the kart last got anywhere

    bool Stuck(const glm::vec3& position, bool tryingToDrive, float dt, float seconds, float distance) {
        if (!tryingToDrive || glm::distance(position, anchor) > distance) {
            anchor = position;
            trying = 0.0f;
            return false;
        }
        trying += dt;
        if (seconds <= 0.0f || trying < seconds) return false;
        trying = 0.0f;
        return true;
    }
};

// Front pivots ease toward a steering angle (degrees about their y axis); every wheel turns about its
// axle by the roll angle (rad), whatever the drive sphere's own spin.
void TurnWheels(const std::vector<engine::GameObject*>& frontWheels, const std::vector<engine::GameObject*>& rearWheels,
                float spinRadians, float steerDegrees);

}  // namespace tricircuit
