// Ray and sphere casts against the state of the last step, filtered by layer mask and trigger choice.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/grid_mesh_shape.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/physics_world_state.hpp"

namespace engine {
namespace {

constexpr float kFarthest = 1.0e5f;  // m, the length of an "endless" query

bool Accepts(const btBroadphaseProxy* proxy, LayerMask mask, bool hitTriggers) {
    if (!(static_cast<LayerMask>(proxy->m_collisionFilterGroup) & mask)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return hitTriggers || o->hasContactResponse();
}

bool IsMesh(const btCollisionObject* o) {
    const int type = o->getCollisionShape()->getShapeType();
    return type == TRIANGLE_MESH_SHAPE_PROXYTYPE || type == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE;
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, LayerMask mask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), mask(mask), hitTriggers(hitTriggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, mask, hitTriggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // A ray that starts inside a solid shape does not see that shape.
        if (r.m_hitFraction <= 0.0f && !IsMesh(r.m_collisionObject)) return m_closestHitFraction;
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    LayerMask mask;
    bool hitTriggers;
    int child = -1;
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, LayerMask mask, bool hitTriggers)
        : ClosestConvexResultCallback(from, to), mask(mask), hitTriggers(hitTriggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, mask, hitTriggers); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Shapes that the sphere overlaps where it starts are not reported.
        if (r.m_hitFraction <= 0.0f) return m_closestHitFraction;
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    LayerMask mask;
    bool hitTriggers;
    int child = -1;
};

// The far end of a query, with an endless one made finite.
struct Segment {
    btVector3 from, to;
    float reach;
};

Segment SegmentOf(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
    const float reach = std::isfinite(maxDistance) ? std::min(maxDistance, kFarthest) : kFarthest;
    return {ToBt(origin), ToBt(origin + direction / glm::length(direction) * reach), reach};
}

bool FillHit(const btCollisionObject* object, int child, const btVector3& point, const btVector3& normal,
             float fraction, float reach, RaycastHit& hit) {
    Collider* c = PhysicsWorldState::ColliderOf(object, IsMesh(object) ? 0 : child);
    if (!c) return false;
    hit.point = ToGlm(point);
    hit.normal = glm::normalize(ToGlm(normal));
    hit.distance = fraction * reach;
    hit.collider = c;
    return true;
}

bool HitTriggers(const PhysicsWorld& w, QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
}

constexpr std::size_t kMostDirectTargets = 16;

// One static object's ray test: a gridded mesh through its grid (the same hit as Bullet's test, found
// sooner), anything else by Bullet. `toLocal` is the inverse of the object's world transform, `identity`
// whether that is the identity (a track's meshes).
void RayTestOne(const btVector3& from, const btVector3& to, const btCollisionObject* o, GridMeshShape* grid,
                const btTransform& toLocal, bool identity, btCollisionWorld::RayResultCallback& cb) {
    if (grid) {
        // The identity transform leaves a finite ray where it is: its product may give a zero coordinate
        // the other sign, which none of the mesh's tests tells apart (they compare, and add to non-zero
        // parts).
        const btVector3 fromLocal = identity ? from : toLocal * from;
        const btVector3 toLocalEnd = identity ? to : toLocal * to;
        GridMeshShape::RayHit hit;
        hit.fraction = cb.m_closestHitFraction;
        // Only a hit nearer than the nearest so far counts, and the triangle test measures along the whole
        // ray either way: the triangles beyond that part of the ray need not be looked at.
        const btVector3 reach = hit.fraction < btScalar(1) ? fromLocal.lerp(toLocalEnd, hit.fraction) : toLocalEnd;
        if (!grid->NearestRayHit(fromLocal, toLocalEnd, reach, cb.m_flags, hit)) return;
        // Reported as Bullet's mesh ray test reports its nearest hit: the normal turned into world space.
        btCollisionWorld::LocalShapeInfo shapeInfo;
        shapeInfo.m_shapePart = hit.part;
        shapeInfo.m_triangleIndex = hit.triangle;
        const btVector3 normal = o->getWorldTransform().getBasis() * hit.normal;
        btCollisionWorld::LocalRayResult ray(o, &shapeInfo, normal, hit.fraction);
        cb.addSingleResult(ray, true);
        return;
    }
    btCollisionShape* shape = const_cast<btCollisionShape*>(o->getCollisionShape());
    const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(o), shape, o->getWorldTransform(), cb);
}

}  // namespace

const PhysicsWorldState::DirectRayTargets* PhysicsWorldState::DirectTargets(std::uint32_t mask) {
    PhysicsWorldState& s = *this;
    auto entry = std::find_if(s.directRayTargets.begin(), s.directRayTargets.end(),
                              [mask](const auto& t) { return t.mask == mask; });
    if (entry == s.directRayTargets.end()) {
        s.directRayTargets.push_back({});
        entry = s.directRayTargets.end() - 1;
        entry->mask = mask;
    }
    if (entry->generation != s.colliderGeneration) {
        entry->generation = s.colliderGeneration;
        entry->objects.clear();
        entry->toLocal.clear();
        entry->bounds.clear();
        entry->grids.clear();
        entry->identity.clear();
        entry->direct = true;
        for (const Collider* c : s.colliders) {
            if (!((LayerMask{1} << (c->gameObject()->layer & 31)) & mask)) continue;
            if (c->attached_ || !c->object_ || entry->objects.size() == kMostDirectTargets) {
                entry->direct = false;
                break;
            }
            entry->objects.push_back(c->object_.get());
            entry->toLocal.push_back(c->object_->getWorldTransform().inverse());
            auto* shape = c->object_->getCollisionShape();
            const bool gridded =
                shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE && shape->getUserIndex() == GridMeshShape::kTag;
            entry->grids.push_back(gridded ? static_cast<GridMeshShape*>(const_cast<btCollisionShape*>(shape))
                                           : nullptr);
            const btTransform& pose = c->object_->getWorldTransform();
            entry->identity.push_back(pose.getBasis() == btMatrix3x3::getIdentity() &&
                                      pose.getOrigin() == btVector3(0, 0, 0));
            // Static shapes keep their bounds until they move, which makes a new generation.
            btVector3 low, high;
            c->object_->getCollisionShape()->getAabb(c->object_->getWorldTransform(), low, high);
            entry->bounds.push_back(low);
            entry->bounds.push_back(high);
        }
    }
    return entry->direct ? &*entry : nullptr;
}

std::uint64_t PhysicsWorld::StaticLayersVersion(LayerMask mask) {
    Flush();
    return state_->DirectTargets(mask) ? state_->colliderGeneration + 1 : 0;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggerInteraction triggers) {
    if (glm::length(direction) <= 0.0f || !(maxDistance > 0.0f)) return false;
    Flush();
    const Segment s = SegmentOf(origin, direction, maxDistance);
    RayCallback cb(s.from, s.to, mask, HitTriggers(*this, triggers));
    if (const auto* direct = state_->DirectTargets(mask)) {
        // A few static shapes: test the ray against each one whose bounds it crosses.
        for (std::size_t i = 0; i < direct->objects.size(); ++i) {
            const btCollisionObject* o = direct->objects[i];
            if (!cb.hitTriggers && !o->hasContactResponse()) continue;
            // The box around the part of the ray before the nearest hit so far: a shape it misses holds
            // nothing nearer (a cheaper test than the ray's own against the shape's bounds, which the
            // shape's test makes anyway).
            btVector3 low = s.from, high = s.from;
            const btVector3 reach =
                cb.m_closestHitFraction < btScalar(1) ? s.from.lerp(s.to, cb.m_closestHitFraction) : s.to;
            low.setMin(reach);
            high.setMax(reach);
            if (!TestAabbAgainstAabb2(low, high, direct->bounds[2 * i], direct->bounds[2 * i + 1])) continue;
            RayTestOne(s.from, s.to, o, direct->grids[i], direct->toLocal[i], direct->identity[i], cb);
        }
    } else {
        state_->world.rayTest(s.from, s.to, cb);
    }
    return cb.hasHit() && FillHit(cb.m_collisionObject, cb.child, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                                  cb.m_closestHitFraction, s.reach, hit);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, mask, triggers);
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                              float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
    if (glm::length(direction) <= 0.0f || !(maxDistance > 0.0f) || !(radius > 0.0f)) return false;
    Flush();
    const Segment s = SegmentOf(origin, direction, maxDistance);
    btSphereShape sphere(radius);
    SweepCallback cb(s.from, s.to, mask, HitTriggers(*this, triggers));
    state_->world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), s.from),
                                  btTransform(btQuaternion::getIdentity(), s.to), cb);
    return cb.hasHit() && FillHit(cb.m_hitCollisionObject, cb.child, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                                  cb.m_closestHitFraction, s.reach, hit);
}

}  // namespace engine
