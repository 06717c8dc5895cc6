// Contacts: Bullet's global callbacks (materials, smooth triangle edges) and the enter/exit events found
// by comparing each step's touching pairs with the previous step's.
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/physics/body_follower.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/physics_world_state.hpp"
#include "platform/physics/rigidbody.hpp"

namespace engine {
namespace {

// Points further apart than this are kept by Bullet for stability but are not touching.
constexpr float kTouchDistance = 0.01f;  // m

// Flattened: a contact's friction and bounciness look up both bodies' materials for every point.
[[gnu::flatten]] const PhysicMaterial* MaterialOf(const btCollisionObject* o) {
    const Collider* c = PhysicsWorldState::ColliderOf(o, 0);
    return c ? c->material : nullptr;
}

btScalar FrictionCallback(const btCollisionObject* a, const btCollisionObject* b) { return CombinedFriction(a, b); }
btScalar RestitutionCallback(const btCollisionObject* a, const btCollisionObject* b) {
    return CombinedBounciness(a, b);
}

// After the triangle mesh's edge normals are fixed, a sphere's contact point is put back straight under
// its centre, or it keeps sitting on the edge and is kicked sideways when the point is refreshed.
void ContactUnderSphere(btManifoldPoint& cp, const btCollisionObjectWrapper* sphere, bool sphereIsA) {
    const btSphereShape* shape = static_cast<const btSphereShape*>(sphere->getCollisionShape());
    const btVector3 centre = sphere->getWorldTransform().getOrigin();
    const btVector3 n = cp.m_normalWorldOnB;  // from B towards A
    if (sphereIsA) {
        cp.m_positionWorldOnA = centre - n * shape->getRadius();
        cp.m_positionWorldOnB = cp.m_positionWorldOnA - n * cp.m_distance1;
    } else {
        cp.m_positionWorldOnB = centre + n * shape->getRadius();
        cp.m_positionWorldOnA = cp.m_positionWorldOnB + n * cp.m_distance1;
    }
}

// Whether a point on a mesh's triangle lies clearly further than the mesh's edge distance from each of
// the triangle's edges: Bullet's internal-edge correction only changes contacts it finds within that
// distance of an edge, so for such a point it would look the triangle up and leave the contact as it is.
// Measured to the edges' lines, which are no further than the edges themselves.
bool AwayFromEdges(const btVector3& point, const btCollisionObjectWrapper* triangle) {
    const btCollisionShape* mesh = triangle->getCollisionObject()->getCollisionShape();
    if (mesh->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return false;
    const btTriangleInfoMap* edges = static_cast<const btBvhTriangleMeshShape*>(mesh)->getTriangleInfoMap();
    if (!edges) return false;
    // A margin over rounding: Bullet measures from its own nearest point on each edge.
    const btScalar near = edges->m_edgeDistanceThreshold * btScalar(1.001) + btScalar(1e-5);
    const btVector3* corners = static_cast<const btTriangleShape*>(triangle->getCollisionShape())->m_vertices1;
    for (int i = 0; i < 3; ++i) {
        const btVector3& a = corners[i];
        const btVector3 edge = corners[(i + 1) % 3] - a;
        // |edge x (point - a)| / |edge| is the distance to the edge's line (not a number fails the test).
        if (!(edge.cross(point - a).length2() > near * near * edge.length2())) return false;
    }
    return true;
}

bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int partId0, int index0,
                  const btCollisionObjectWrapper* w1, int partId1, int index1) {
    const bool mesh1 = w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE;
    const bool mesh0 = w0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE;
    if (mesh1) {
        if (!AwayFromEdges(cp.m_localPointB, w1)) btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
    } else if (mesh0) {
        btAdjustInternalEdgeContacts(cp, w0, w1, partId0, index0);
    } else {
        return false;
    }
    const btCollisionObjectWrapper* other = mesh1 ? w0 : w1;
    if (other->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        ContactUnderSphere(cp, other, mesh1);
        // The manifold refreshes points from their local forms every step.
        cp.m_localPointA = w0->getCollisionObject()->getWorldTransform().invXform(cp.m_positionWorldOnA);
        cp.m_localPointB = w1->getCollisionObject()->getWorldTransform().invXform(cp.m_positionWorldOnB);
    }
    return true;
}

}  // namespace

void InstallContactCallbacks() {
    gContactAddedCallback = &ContactAdded;
    gCalculateCombinedFrictionCallback = &FrictionCallback;
    gCalculateCombinedRestitutionCallback = &RestitutionCallback;
}

namespace {

// Of two colliders' materials (none: the default one).
float FrictionOf(const PhysicMaterial* ma, const PhysicMaterial* mb) {
    return PhysicMaterial::Combine(
        ma ? ma->dynamicFriction : 0.6f, ma ? ma->frictionCombine : PhysicMaterialCombine::Average,
        mb ? mb->dynamicFriction : 0.6f, mb ? mb->frictionCombine : PhysicMaterialCombine::Average);
}

float BouncinessOf(const PhysicMaterial* ma, const PhysicMaterial* mb) {
    return PhysicMaterial::Combine(ma ? ma->bounciness : 0.0f, ma ? ma->bounceCombine : PhysicMaterialCombine::Average,
                                   mb ? mb->bounciness : 0.0f, mb ? mb->bounceCombine : PhysicMaterialCombine::Average);
}

}  // namespace

float CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return FrictionOf(MaterialOf(a), MaterialOf(b));
}

float CombinedBounciness(const btCollisionObject* a, const btCollisionObject* b) {
    return BouncinessOf(MaterialOf(a), MaterialOf(b));
}

Collider* PhysicsWorldState::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    switch (static_cast<BulletOwner>(object->getUserIndex())) {
        case BulletOwner::Collider: return static_cast<Collider*>(object->getUserPointer());
        case BulletOwner::Body: {
            const auto* body = static_cast<const Rigidbody*>(object->getUserPointer());
            if (body->colliders_.empty()) return nullptr;
            const std::size_t i = childIndex >= 0 && static_cast<std::size_t>(childIndex) < body->colliders_.size()
                                      ? static_cast<std::size_t>(childIndex)
                                      : 0;
            return body->colliders_[i];
        }
    }
    return nullptr;
}

Rigidbody* PhysicsWorldState::BodyOf(const btCollisionObject* object) {
    if (!object) return nullptr;
    switch (static_cast<BulletOwner>(object->getUserIndex())) {
        case BulletOwner::Collider: return static_cast<Collider*>(object->getUserPointer())->attachedRigidbody();
        case BulletOwner::Body: return static_cast<Rigidbody*>(object->getUserPointer());
    }
    return nullptr;
}

void PhysicsWorldState::RefreshContactMaterials() {
    // Materials may have been rewritten since the points were made.
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const PhysicMaterial* ma = MaterialOf(m->getBody0());
        const PhysicMaterial* mb = MaterialOf(m->getBody1());
        const float friction = FrictionOf(ma, mb);
        const float bounce = BouncinessOf(ma, mb);
        for (int k = 0; k < m->getNumContacts(); ++k) {
            btManifoldPoint& p = m->getContactPoint(k);
            p.m_combinedFriction = friction;
            p.m_combinedRestitution = bounce;
        }
    }
}

glm::vec3 PhysicsWorldState::VelocityBefore(const btCollisionObject* o) {
    const Rigidbody* b = BodyOf(o);
    return b ? b->velocityBeforeStep_ : glm::vec3(0.0f);
}

// Flattened (the look-ups of bodies and colliders inlined): it walks every manifold every step.
[[gnu::flatten]] void PhysicsWorldState::ScanContacts(float dt) {
    current.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        // A point found a little apart still touched during the step if the bodies were closing on it
        // (Bullet stops them there), so the gap is judged at the end of the step.
        const glm::vec3 approach = VelocityBefore(m->getBody0()) - VelocityBefore(m->getBody1());
        const btManifoldPoint* deepest = nullptr;
        float deepestGap = 0.0f;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            const float gap = p.getDistance() + std::min(0.0f, glm::dot(approach, ToGlm(p.m_normalWorldOnB))) * dt;
            if (gap <= kTouchDistance && (!deepest || gap < deepestGap)) {
                deepest = &p;
                deepestGap = gap;
            }
        }
        if (!deepest) continue;
        ContactPair pair;
        pair.a = ColliderOf(m->getBody0(), deepest->m_index0);
        pair.b = ColliderOf(m->getBody1(), deepest->m_index1);
        if (!pair.a || !pair.b || pair.a == pair.b) continue;
        pair.trigger = pair.a->isTrigger || pair.b->isTrigger;
        pair.keyLow = std::min(pair.a->id_, pair.b->id_);
        pair.keyHigh = std::max(pair.a->id_, pair.b->id_);
        pair.point = ToGlm((deepest->m_positionWorldOnA + deepest->m_positionWorldOnB) * 0.5f);
        pair.normal = ToGlm(deepest->m_normalWorldOnB);
        // Before the solver stopped them: the speed of the impact.
        pair.relativeVelocity = -approach;
        current.push_back(pair);
    }
    const auto byKey = [](const ContactPair& x, const ContactPair& y) {
        return x.keyLow != y.keyLow ? x.keyLow < y.keyLow : x.keyHigh < y.keyHigh;
    };
    const auto sameKey = [](const ContactPair& x, const ContactPair& y) {
        return x.keyLow == y.keyLow && x.keyHigh == y.keyHigh;
    };
    std::sort(current.begin(), current.end(), byKey);
    current.erase(std::unique(current.begin(), current.end(), sameKey), current.end());

    events.clear();
    std::size_t i = 0, j = 0;
    while (i < current.size() || j < previous.size()) {
        if (j == previous.size() || (i < current.size() && byKey(current[i], previous[j]))) {
            events.push_back({true, current[i++]});
        } else if (i == current.size() || byKey(previous[j], current[i])) {
            events.push_back({false, previous[j++]});
        } else {
            ++i;
            ++j;
        }
    }
    previous.swap(current);
}

void PhysicsWorldState::ForgetCollider(const Collider* c) {
    // Its object may be gone before the next step: no exit is reported for it.
    std::erase_if(previous, [c](const ContactPair& p) { return p.a == c || p.b == c; });
    for (Event& e : events)
        if (e.pair.a == c || e.pair.b == c) e.pair.a = e.pair.b = nullptr;
}

namespace {

void CollectReceivers(const Collider& c, PhysicsWorld& world, std::vector<Component*>& out) {
    out.clear();
    const auto add = [&out](const GameObject* o) {
        for (const auto& comp : o->components()) out.push_back(comp.get());
    };
    add(c.gameObject());
    if (const Rigidbody* body = c.attachedRigidbody()) {
        if (body->gameObject() != c.gameObject()) add(body->gameObject());
        if (const BodyFollower* f = world.FollowerOf(body)) add(f->gameObject());
    }
}

Collision MakeCollision(const ContactPair& p, bool forA) {
    Collision c;
    c.collider = forA ? p.b : p.a;
    c.gameObject = c.collider->gameObject();
    c.rigidbody = c.collider->attachedRigidbody();
    c.point = p.point;
    c.normal = forA ? p.normal : -p.normal;
    c.relativeVelocity = forA ? p.relativeVelocity : -p.relativeVelocity;
    return c;
}

}  // namespace

void PhysicsWorldState::DeliverEvents(Engine& engine) {
    if (events.empty()) return;
    PhysicsWorld* world = PhysicsWorld::Of(engine);
    if (!world) return;
    // Receivers may switch objects off or add colliders: every pointer is checked again before use.
    for (std::size_t e = 0; e < events.size(); ++e) {
        for (int side = 0; side < 2; ++side) {
            const ContactPair pair = events[e].pair;
            if (!pair.a || !pair.b) break;
            Collider* self = side == 0 ? pair.a : pair.b;
            Collider* other = side == 0 ? pair.b : pair.a;
            // Receivers cannot start another delivery, so the list is not touched while it is walked.
            CollectReceivers(*self, *world, receivers);
            const Collision collision = MakeCollision(pair, side == 0);
            for (Component* r : receivers) {
                if (!engine.IsAlive(r) || !r->isActiveAndEnabled()) continue;
                if (!events[e].pair.a) break;
                if (pair.trigger) {
                    if (events[e].enter) r->OnTriggerEnter(other);
                    else r->OnTriggerExit(other);
                } else if (events[e].enter) {
                    r->OnCollisionEnter(collision);
                } else {
                    r->OnCollisionExit(collision);
                }
            }
        }
    }
    events.clear();
}

}  // namespace engine
