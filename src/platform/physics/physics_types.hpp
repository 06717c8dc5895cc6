#pragma once
// Value types shared by the physics components and the physics world: layer masks, force modes,
// constraints, query results and contact reports.
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// One bit per layer 0..31.
using LayerMask = std::uint32_t;
constexpr int kLayerCount = 32;
constexpr int kIgnoreRaycastLayer = 2;
constexpr LayerMask kAllLayers = 0xffffffffu;
constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask{1} << kIgnoreRaycastLayer);

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// Numbers as designers write them.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

enum class CollisionDetectionMode { Discrete = 0, Continuous = 1 };

// Whether a moving body's object is shown between its last two steps between steps (smooth at any frame
// rate, one step behind) or where the last step left it.
enum class RigidbodyInterpolation { None = 0, Interpolate = 1 };

// Freeze flags, in world axes; the numbers combine as designers write them (126 freezes everything).
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

struct RaycastHit {
    glm::vec3 point{0.0f};   // m, world
    glm::vec3 normal{0.0f};  // world, unit, away from the surface hit
    float distance = 0.0f;   // m along the query direction (a sphere cast: how far the sphere moved)
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    GameObject* gameObject() const;
};

// What a component hears about a collision with another collider.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other collider's body, if any
    glm::vec3 point{0.0f};             // m, world, a contact point
    glm::vec3 normal{0.0f};            // world, unit, from the other collider towards this one
    glm::vec3 relativeVelocity{0.0f};  // m/s, the other body's velocity relative to this one
};

}  // namespace engine
