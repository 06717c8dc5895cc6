#include "vehicles/kart_motion.hpp"

#include <glm/gtx/quaternion.hpp>

#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace tricircuit {

namespace {

float ColliderRadius(const engine::SphereCollider* collider, float radius) {
    return collider ? collider->radius : radius;
}

float ColliderRadius(const engine::Rigidbody& sphere, float radius) {
    return ColliderRadius(sphere.gameObject()->GetComponent<engine::SphereCollider>(), radius);
}

bool GroundTest(engine::PhysicsWorld& physics, const engine::Rigidbody& sphere, float radius, float colliderRadius,
                groundCheck mode, engine::LayerMask drivableSurface, const glm::vec3& kartUp, engine::RaycastHit& hit,
                glm::vec3& origin) {
    const glm::vec3 centre = sphere.position();
    origin = centre + kWorldUp * colliderRadius;
    const float maxDistance = colliderRadius + 0.2f;
    if (mode == groundCheck::sphereCaste)
        return physics.SphereCast(origin, radius + 0.1f, -kartUp, hit, maxDistance, drivableSurface);
    return physics.Raycast(centre, -kWorldUp, hit, maxDistance, drivableSurface);
}

}  // namespace

bool KartGroundTest(engine::PhysicsWorld& physics, const engine::Rigidbody& sphere, float radius, groundCheck mode,
                    engine::LayerMask drivableSurface, const glm::vec3& kartUp, engine::RaycastHit& hit,
                    glm::vec3& origin) {
    return GroundTest(physics, sphere, radius, ColliderRadius(sphere, radius), mode, drivableSurface, kartUp, hit,
                      origin);
}

void PlaceAbove(engine::GameObject& kart, engine::Rigidbody* body, const engine::GameObject& point) {
    const glm::vec3 at = point.transform.position() + glm::vec3(0.0f, 8.0f, 0.0f);
    kart.transform.SetPosition(at);
    kart.transform.SetRotation(point.transform.rotation());
    if (body && body->gameObject() == &kart) {
        body->SetPosition(at);
        body->SetRotation(point.transform.rotation());
    }
}

bool KartGroundTest(GroundTestMemo& memo, double fixedTime, engine::PhysicsWorld& physics,
                    const engine::Rigidbody& sphere, float radius, groundCheck mode, engine::LayerMask drivableSurface,
                    const glm::vec3& kartUp, engine::RaycastHit& hit, glm::vec3& origin) {
    const glm::vec3 centre = sphere.position();
    const float colliderRadius = ColliderRadius(memo.collider.Get(*sphere.gameObject()), radius);
    const std::uint64_t version = physics.StaticLayersVersion(drivableSurface);
    // A ray straight down depends neither on the kart's tilt nor on the cast sphere's size.
    const bool cast = mode == groundCheck::sphereCaste;
    if (memo.valid && memo.layersVersion == version && (version != 0 || memo.fixedTime == fixedTime) &&
        memo.centre == centre && memo.colliderRadius == colliderRadius && memo.mode == mode &&
        memo.drivableSurface == drivableSurface && memo.hitsTriggers == physics.queriesHitTriggers &&
        (!cast || (memo.kartUp == kartUp && memo.radius == radius))) {
        hit = memo.hit;
        origin = memo.origin;
        return memo.grounded;
    }
    const bool grounded =
        GroundTest(physics, sphere, radius, colliderRadius, mode, drivableSurface, kartUp, hit, origin);
    memo.valid = true;
    memo.layersVersion = version;
    memo.fixedTime = fixedTime;
    memo.centre = centre;
    memo.kartUp = kartUp;
    memo.radius = radius;
    memo.colliderRadius = colliderRadius;
    memo.mode = mode;
    memo.drivableSurface = drivableSurface;
    memo.hitsTriggers = physics.queriesHitTriggers;
    memo.grounded = grounded;
    memo.hit = hit;
    memo.origin = origin;
    return grounded;
}

void AlignKartBody(engine::Rigidbody& body, const glm::vec3& towards, float fraction) {
    if (glm::dot(towards, towards) < 1e-8f) return;
    const glm::quat current = body.rotation();
    const glm::vec3 up = current * kWorldUp;
    const glm::quat aligned = glm::rotation(glm::normalize(up), glm::normalize(towards)) * current;
    body.SetRotation(glm::normalize(glm::slerp(current, aligned, fraction)));
}

float RollWheels(float spin, const engine::Rigidbody* sphere, const engine::Rigidbody* body, float wheelRadius,
                 float dt) {
    if (!sphere || !body || wheelRadius <= 0.0f) return spin;
    const float along = glm::dot(sphere->velocity(), body->transform().forward());
    const float turned = spin + along / wheelRadius * dt;
    // Within a turn already (a wheel that rolls forward, most frames): the remainder is the angle itself.
    if (turned >= 0.0f && turned < 6.2831853f) return turned;
    return std::fmod(turned, 6.2831853f);
}

namespace {

// A front wheel's pivot turned to `steerDegrees` about its up axis, its pitch and roll kept. A pivot that
// has only ever turned about up (every kart's) has neither: its rotation is then the turn about up alone,
// the same quaternion the Euler angles give, without taking them apart and putting them together again.
// `aboutUp` is that turn about up alone, worked out once for both pivots.
glm::quat Steered(const glm::quat& current, float steerDegrees, const glm::quat& aboutUp) {
    if (current.x == 0.0f && current.z == 0.0f) return aboutUp;
    const glm::vec3 euler = engine::EulerFromQuat(current);
    return engine::QuatFromEuler({euler.x, steerDegrees, euler.z});
}

// A fraction of the way from one rotation to another along the straight line between them, normalised.
// For the few tens of degrees a steered wheel turns it is the arc (slerp) to within a hair at a fraction
// of the cost; wheels are only ever looked at, nothing reads them back.
glm::quat Towards(const glm::quat& from, glm::quat to, float fraction) {
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from + (to - from) * fraction);
}

}  // namespace

void TurnWheels(const std::vector<engine::GameObject*>& frontWheels, const std::vector<engine::GameObject*>& rearWheels,
                float spinRadians, float steerDegrees) {
    const glm::quat spin = glm::angleAxis(spinRadians, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat aboutUp = glm::angleAxis(glm::radians(steerDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
    for (engine::GameObject* pivot : frontWheels) {
        if (!pivot) continue;
        engine::Transform& t = pivot->transform;
        t.localRotation = Towards(t.localRotation, Steered(t.localRotation, steerDegrees, aboutUp), 0.1f);
        if (pivot->childCount() > 0) pivot->GetChild(0)->transform.localRotation = spin;
    }
    for (std::size_t i = 0; i < 2 && i < rearWheels.size(); ++i)
        if (rearWheels[i]) rearWheels[i]->transform.localRotation = spin;
}

}  // namespace tricircuit
