#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <map>
#include <type_traits>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/body_follower.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/bullet_node_pool.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/constant_force.hpp"
#include "platform/physics/physics_world_state.hpp"
#include "platform/physics/rigidbody.hpp"

namespace engine {
namespace {

// Contact events of one step and receivers of one event kept without growing their lists.
constexpr std::size_t kEventsKept = 128;
constexpr std::size_t kReceiversKept = 128;

int GroupOf(int layer) { return static_cast<int>(LayerMask{1} << (layer & 31)); }

int DepthOf(const GameObject* o) {
    int d = 0;
    for (const GameObject* p = o->parent(); p; p = p->parent()) ++d;
    return d;
}

// Pairs worth testing: layers that collide both ways, never two parts of one body, never two static
// colliders, and kinematic ones only against triggers.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const Rigidbody* b0 = PhysicsWorldState::BodyOf(o0);
        const Rigidbody* b1 = PhysicsWorldState::BodyOf(o1);
        if (b0 && b0 == b1) return false;
        const auto m0 = static_cast<BulletMotion>(o0->getUserIndex2());
        const auto m1 = static_cast<BulletMotion>(o1->getUserIndex2());
        if (m0 == BulletMotion::Static && m1 == BulletMotion::Static) return false;
        if (m0 == BulletMotion::Dynamic || m1 == BulletMotion::Dynamic) return true;
        return !o0->hasContactResponse() || !o1->hasContactResponse();
    }
};

void ColliderPose(const Collider& c, glm::vec3& position, glm::quat& rotation) {
    const Transform& t = c.transform();
    rotation = t.rotation();
    position = t.position() + rotation * (c.center * t.lossyScale());
}

}  // namespace

bool Collider::PoseUnchanged(std::uint64_t pass, VerifiedParents& verified) {
    // A chain confirmed in the previous sync equals the scene as it was then, and so does every other
    // chain confirmed then: from a parent whose chain was found unchanged in this sync, the rest holds.
    const RecordedPose* const begin = syncedChain_.data();
    const RecordedPose* const end = begin + syncedChain_.size();
    if (begin == end) return false;
    const bool shares = verifiedPass_ != 0 && verifiedPass_ + 1 == pass;
    const RecordedPose* link = begin;
    if (link->object != gameObject()) return false;
    for (;;) {
        // Each link was recorded with its parent's link next, so a matching parent is the next link's.
        if (!link->Holds()) return false;
        const GameObject* parent = link->parent;
        ++link;
        if (!parent) {
            if (link != end) return false;
            break;
        }
        if (link == end) return false;
        if (shares && verified.Contains(parent)) break;
    }
    // The parents compared here are unchanged up to the root too, nearest last.
    if (shares)
        for (const RecordedPose* parent = link - 1; parent > begin; --parent) verified.Add(parent->object);
    verifiedPass_ = pass;
    return true;
}

void Collider::RecordPose(std::uint64_t pass) {
    syncedChain_.clear();
    for (const GameObject* at = gameObject(); at; at = at->parent()) syncedChain_.push_back(RecordedPose::Of(*at));
    verifiedPass_ = pass;
}

PhysicsWorldState::PhysicsWorldState() {
    BulletNodePool::Install();
    // Six contact-solver passes a step instead of Bullet's ten: a kart rests on its drive sphere's few
    // contacts, which settle well within six, and each pass costs a tenth of the solver's time.
    world.getSolverInfo().m_numIterations = 6;
    filter = std::make_unique<PairFilter>();
    world.getPairCache()->setOverlapFilterCallback(filter.get());
    // Spheres against trigger meshes and boxes and against solid track meshes take the cheap tests, both
    // orders; each falls back to what was installed before it.
    std::map<std::pair<int, int>, btCollisionAlgorithmCreateFunc*> installed;
    const auto install = [this, &installed](int a, int b, auto* algorithm) {
        using Algorithm = std::remove_pointer_t<decltype(algorithm)>;
        for (const auto& types : {std::pair<int, int>{a, b}, std::pair<int, int>{b, a}}) {
            btCollisionAlgorithmCreateFunc*& before = installed[types];
            if (!before) before = configuration.getCollisionAlgorithmCreateFunc(types.first, types.second);
            ownTests.push_back(std::make_unique<PairCreateFunc<Algorithm>>(before));
            before = ownTests.back().get();
            dispatcher.registerCollisionCreateFunc(types.first, types.second, before);
        }
    };
    install(SPHERE_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE, static_cast<SphereMeshAlgorithm*>(nullptr));
    for (const int mesh : {TRIANGLE_MESH_SHAPE_PROXYTYPE, SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE})
        install(SPHERE_SHAPE_PROXYTYPE, mesh, static_cast<TriggerMeshAlgorithm*>(nullptr));
    install(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, static_cast<TriggerBoxAlgorithm*>(nullptr));
    world.SetFixedBoundsShape(&emptyShape);
    world.SetTreeBroadphase(&broadphase);
    // Static colliders sleep and keep their bounds until they are moved.
    world.setForceUpdateAllAabbs(false);
    // Moving bodies' bounds reach ahead along their motion, so a fast kart's are not refitted (and
    // checked against the whole track again) every step.
    broadphase.m_prediction = 1.0f;
}

PhysicsWorldState::~PhysicsWorldState() = default;

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<PhysicsWorldState>()) {
    InstallContactCallbacks();
    layerMasks_.fill(kAllLayers);
    state_->world.setGravity(ToBt(gravity_));
    // Room for a busy step's enter and exit events and for the components of the objects they reach, so
    // that a step with more of either than any before takes no allocation.
    state_->events.reserve(kEventsKept);
    state_->receivers.reserve(kReceiversKept);
}

PhysicsWorld::~PhysicsWorld() {
    PhysicsWorldState& s = *state_;
    for (Rigidbody* b : std::vector<Rigidbody*>(s.bodies)) RemoveBody(b);
    for (Collider* c : std::vector<Collider*>(s.colliders)) RemoveCollider(c);
    for (ConstantForce* f : s.forces) f->world_ = nullptr;
    for (BodyFollower* f : s.followers) f->world_ = nullptr;
}

PhysicsWorld* PhysicsWorld::Of(const Engine& engine) { return engine.GetSubsystem<PhysicsWorld>(); }

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    gravity_ = g;
    state_->world.setGravity(ToBt(g));
    for (Rigidbody* b : state_->bodies)
        if (b->useGravity) b->body_->setGravity(ToBt(g));
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Error("IgnoreLayerCollision: layers are 0 to 31, got " + std::to_string(layerA) + " and " +
                   std::to_string(layerB));
        return;
    }
    const LayerMask a = LayerMask{1} << layerA, b = LayerMask{1} << layerB;
    auto& ma = layerMasks_[static_cast<std::size_t>(layerA)];
    auto& mb = layerMasks_[static_cast<std::size_t>(layerB)];
    if (ignore) {
        ma &= ~b;
        mb &= ~a;
    } else {
        ma |= b;
        mb |= a;
    }
    UpdateLayerMasks();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return (CollisionMaskOf(layerA) & (LayerMask{1} << (layerB & 31))) == 0;
}

void PhysicsWorld::UpdateLayerMasks() {
    // Forget every cached pair so the new matrix decides from the next step on.
    btCollisionObjectArray& all = state_->world.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
        btBroadphaseProxy* proxy = all[i]->getBroadphaseHandle();
        if (!proxy || proxy->m_collisionFilterGroup == 0) continue;
        int layer = 0;
        while (layer < 31 && !(proxy->m_collisionFilterGroup & GroupOf(layer))) ++layer;
        proxy->m_collisionFilterMask = static_cast<int>(layerMasks_[static_cast<std::size_t>(layer)]);
        state_->world.getPairCache()->cleanProxyFromPairs(proxy, &state_->dispatcher);
    }
}

std::size_t PhysicsWorld::bodyCount() const { return state_->bodies.size(); }
std::size_t PhysicsWorld::colliderCount() const { return state_->colliders.size(); }

// --- registration ---------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody* body) {
    if (body->world_ == this) return;
    body->world_ = this;
    body->shapeDirty_ = true;
    body->appliedDetection_ = -1;
    state_->bodies.push_back(body);
    state_->bodyOrderDirty = true;
    state_->anyShapeDirty = true;
    // Colliders already registered below this body now belong to it.
    std::vector<Collider*>& adopted = state_->adopted;
    adopted.clear();
    for (Collider* c : state_->colliders)
        if (c->attached_ != body && c->gameObject()->GetComponentInParent<Rigidbody>() == body) adopted.push_back(c);
    for (Collider* c : adopted) {
        RemoveCollider(c);
        AddCollider(c);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody* body) {
    if (body->world_ != this) return;
    PhysicsWorldState& s = *state_;
    if (body->inWorld_) s.world.removeRigidBody(body->body_.get());
    body->inWorld_ = false;
    for (Collider* c : body->colliders_) {
        s.ForgetCollider(c);
        c->childIndex_ = -1;
    }
    // Its colliders become static until another body takes them.
    std::vector<Collider*>& orphans = s.orphans;
    orphans.clear();
    for (Collider* c : s.colliders)
        if (c->attached_ == body) orphans.push_back(c);
    body->colliders_.clear();
    body->world_ = nullptr;
    body->shape_.reset();
    if (body->body_) body->body_->setCollisionShape(&s.emptyShape);
    std::erase(s.bodies, body);
    body->forceTarget_ = nullptr;
    for (BodyFollower* f : s.followers)
        if (f->body_ == body || f->boundTarget_ == body) f->Unbind();
    for (Collider* c : orphans) {
        RemoveCollider(c);
        c->attached_ = nullptr;
        if (c->isActiveAndEnabled() && !body->gameObject()->destroyed()) AddCollider(c);
    }
}

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->world_ == this) return;
    PhysicsWorldState& s = *state_;
    c->world_ = this;
    c->id_ = s.nextColliderId++;
    c->attached_ = c->gameObject()->GetComponentInParent<Rigidbody>();
    if (c->attached_ && c->attached_->world_ != this) c->attached_ = nullptr;
    s.colliders.push_back(c);
    ++s.colliderGeneration;
    ShapeChanged(c);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (c->world_ != this) return;
    PhysicsWorldState& s = *state_;
    s.ForgetCollider(c);
    ++s.colliderGeneration;
    if (c->object_) {
        s.world.removeCollisionObject(c->object_.get());
        c->object_.reset();
    }
    if (Rigidbody* b = c->attached_) {
        if (std::find(b->colliders_.begin(), b->colliders_.end(), c) != b->colliders_.end()) {
            std::erase(b->colliders_, c);
            b->shapeDirty_ = true;
            s.anyShapeDirty = true;
        }
    }
    // A body's compound may still point at the shape until the body is rebuilt. A shape the collider
    // keeps for when it comes back stays its own as well.
    if (c->shape_) s.retiredShapes.push_back(c->keepsShape() ? c->shape_ : std::move(c->shape_));
    c->world_ = nullptr;
    c->attached_ = nullptr;
    c->childIndex_ = -1;
    if (c->pending_) std::erase(s.pendingColliders, c);
    c->pending_ = false;
    std::erase(s.colliders, c);
}

void PhysicsWorld::ShapeChanged(Collider* c) {
    if (c->world_ != this || c->pending_) return;
    c->pending_ = true;
    state_->pendingColliders.push_back(c);
}

void PhysicsWorld::BuildCollider(Collider* c) {
    PhysicsWorldState& s = *state_;
    if (c->world_ != this) return;
    ++s.colliderGeneration;
    c->MakeShape(*this, c->transform().lossyScale(), s.retiredShapes);
    if (c->object_) {
        s.world.removeCollisionObject(c->object_.get());
        c->object_.reset();
    }
    Rigidbody* body = c->attached_;
    if (body && !c->isTrigger) {
        body->shapeDirty_ = true;
        s.anyShapeDirty = true;
        return;
    }
    if (!c->shape_) return;
    // Static colliders and triggers are objects of their own.
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c->shape_.get());
    object->setUserIndex(static_cast<int>(BulletOwner::Collider));
    object->setUserPointer(c);
    int flags = 0;
    if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (body) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object->setUserIndex2(static_cast<int>(body->isKinematic ? BulletMotion::Kinematic : BulletMotion::Dynamic));
        object->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        object->setUserIndex2(static_cast<int>(BulletMotion::Static));
    }
    if (!c->isTrigger && (c->shape_->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE ||
                          c->shape_->getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE))
        flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    object->setCollisionFlags(flags);
    glm::vec3 p;
    glm::quat q;
    ColliderPose(*c, p, q);
    object->setWorldTransform(ToBt(p, q));
    c->syncedPosition_ = c->transform().position();
    c->syncedRotation_ = c->transform().rotation();
    // Recorded between syncs: its first sync compares the whole chain.
    c->RecordPose(0);
    c->appliedLayer_ = c->gameObject()->layer;
    s.world.addCollisionObject(object.get(), GroupOf(c->appliedLayer_),
                               static_cast<int>(CollisionMaskOf(c->appliedLayer_)));
    if (!body) object->forceActivationState(ISLAND_SLEEPING);
    c->object_ = std::move(object);
}

void PhysicsWorld::AddConstantForce(ConstantForce* f) {
    if (f->world_ == this) return;
    f->world_ = this;
    state_->forces.push_back(f);
}

void PhysicsWorld::RemoveConstantForce(ConstantForce* f) {
    if (f->world_ != this) return;
    f->world_ = nullptr;
    std::erase(state_->forces, f);
}

void PhysicsWorld::AddFollower(BodyFollower* f) {
    if (f->world_ == this) return;
    f->world_ = this;
    state_->followers.push_back(f);
    f->Bind();
    state_->followersToBind = true;
}

void PhysicsWorld::RemoveFollower(BodyFollower* f) {
    if (f->world_ != this) return;
    f->Unbind();
    f->world_ = nullptr;
    std::erase(state_->followers, f);
}

BodyFollower* PhysicsWorld::FollowerOf(const Rigidbody* target) const {
    for (BodyFollower* f : state_->followers)
        if (f->boundTarget_ == target && f->body_ && f->shareContacts) return f;
    return nullptr;
}

// --- building -------------------------------------------------------------------------------------

void PhysicsWorld::Flush() {
    PhysicsWorldState& s = *state_;
    if (s.followersToBind) {
        // Retried before every step and query while any is not bound (its bodies not yet in the world).
        bool unbound = false;
        for (BodyFollower* f : s.followers)
            if (!f->body_ || !f->boundTarget_) {
                f->Bind();
                unbound = unbound || !f->body_ || !f->boundTarget_;
            }
        s.followersToBind = unbound;
    }
    if (!s.pendingColliders.empty()) {
        // Built late so that code creating a collider can set its size first.
        BuildMeshShapes();
        for (std::size_t i = 0; i < s.pendingColliders.size(); ++i) {
            Collider* c = s.pendingColliders[i];
            c->pending_ = false;
            BuildCollider(c);
        }
        s.pendingColliders.clear();
        s.builtMeshes.clear();
    }
    if (s.bodyOrderDirty) {
        for (Rigidbody* b : s.bodies) b->depth_ = DepthOf(b->gameObject());
        // Stable, in place: std::stable_sort takes a buffer from the heap on every call, and a body switched
        // on (a projectile fired) sorts the list again. It is nearly in order already.
        for (std::size_t i = 1; i < s.bodies.size(); ++i)
            for (std::size_t j = i; j > 0 && s.bodies[j]->depth_ < s.bodies[j - 1]->depth_; --j)
                std::swap(s.bodies[j], s.bodies[j - 1]);
        s.bodyOrderDirty = false;
    }
    if (!s.anyShapeDirty) {
        s.retiredShapes.clear();
        return;
    }
    s.anyShapeDirty = false;
    for (Rigidbody* b : s.bodies) {
        if (!b->shapeDirty_) continue;
        b->shapeDirty_ = false;
        if (b->inWorld_) {
            s.world.removeRigidBody(b->body_.get());
            b->inWorld_ = false;
        }
        for (Collider* c : b->colliders_) s.ForgetCollider(c);
        b->colliders_.clear();
        for (Collider* c : s.colliders)
            if (c->attached_ == b && !c->isTrigger && c->shape_) b->colliders_.push_back(c);

        const glm::vec3 bodyPos = b->transform().position();
        const glm::quat bodyRot = b->transform().rotation();
        const btTransform bodyPose = ToBt(bodyPos, bodyRot);
        b->shape_.reset();
        if (b->colliders_.size() == 1) {
            Collider* c = b->colliders_.front();
            glm::vec3 p;
            glm::quat q;
            ColliderPose(*c, p, q);
            if (glm::length(p - bodyPos) < 1e-5f && std::abs(glm::dot(q, bodyRot)) > 0.99999f) b->shape_ = c->shape_;
        }
        if (!b->shape_ && !b->colliders_.empty()) {
            auto compound = std::make_shared<btCompoundShape>(false, static_cast<int>(b->colliders_.size()));
            for (Collider* c : b->colliders_) {
                glm::vec3 p;
                glm::quat q;
                ColliderPose(*c, p, q);
                compound->addChildShape(bodyPose.inverse() * ToBt(p, q), c->shape_.get());
            }
            // The compound refers to its children's shapes, which the colliders own.
            b->shape_ = compound;
        }
        for (std::size_t i = 0; i < b->colliders_.size(); ++i) b->colliders_[i]->childIndex_ = static_cast<int>(i);
        b->body_->setCollisionShape(b->shape_ ? b->shape_.get() : &s.emptyShape);
        b->body_->setWorldTransform(bodyPose);
        b->body_->setInterpolationWorldTransform(bodyPose);
        b->syncedPosition_ = bodyPos;
        b->syncedRotation_ = bodyRot;
        b->ApplyMass();
        b->appliedDetection_ = -1;
        const int layer = b->gameObject()->layer;
        const bool solid = !b->colliders_.empty();
        s.world.addRigidBody(b->body_.get(), solid ? GroupOf(layer) : 0,
                             solid ? static_cast<int>(CollisionMaskOf(layer)) : 0);
        b->inWorld_ = true;
        b->ApplySettings(state_->world.getSolverInfo().m_timeStep);
        for (Collider* c : b->colliders_) c->appliedLayer_ = layer;
    }
    s.retiredShapes.clear();
}

// --- the step -------------------------------------------------------------------------------------

void PhysicsWorld::SyncSceneToBullet(float dt) {
    PhysicsWorldState& s = *state_;
    for (Rigidbody* b : s.bodies) {
        if (!b->inWorld_) continue;
        b->ApplySettings(dt);
        b->velocityBeforeStep_ = ToGlm(b->body_->getLinearVelocity());
        const int layer = b->gameObject()->layer;
        if (!b->colliders_.empty() && layer != b->colliders_.front()->appliedLayer_) {
            btBroadphaseProxy* proxy = b->body_->getBroadphaseHandle();
            proxy->m_collisionFilterGroup = GroupOf(layer);
            proxy->m_collisionFilterMask = static_cast<int>(CollisionMaskOf(layer));
            s.world.getPairCache()->cleanProxyFromPairs(proxy, &s.dispatcher);
            for (Collider* c : b->colliders_) c->appliedLayer_ = layer;
            ++s.colliderGeneration;
        }
        const glm::vec3 p = b->transform().position();
        const glm::quat q = b->transform().rotation();
        if (b->isKinematic || p != b->syncedPosition_ || q != b->syncedRotation_) {
            // Moved by game code (or kinematic): the scene leads.
            const btTransform pose = ToBt(p, glm::normalize(q));
            b->body_->setWorldTransform(pose);
            if (!b->isKinematic) b->body_->setInterpolationWorldTransform(pose);
            b->syncedPosition_ = p;
            b->syncedRotation_ = q;
        }
    }
    const std::uint64_t pass = ++s.syncPass;
    Collider::VerifiedParents verified;
    const auto sync = [&](Collider* c) {
        btCollisionObject* o = c->object_.get();
        const int layer = c->gameObject()->layer;
        if (layer != c->appliedLayer_) {
            btBroadphaseProxy* proxy = o->getBroadphaseHandle();
            proxy->m_collisionFilterGroup = GroupOf(layer);
            proxy->m_collisionFilterMask = static_cast<int>(CollisionMaskOf(layer));
            s.world.getPairCache()->cleanProxyFromPairs(proxy, &s.dispatcher);
            c->appliedLayer_ = layer;
            ++s.colliderGeneration;
        }
        if (!c->attached_ && c->PoseUnchanged(pass, verified)) return;
        const glm::vec3 p = c->transform().position();
        const glm::quat q = c->transform().rotation();
        c->RecordPose(pass);
        if (p == c->syncedPosition_ && q == c->syncedRotation_ && !c->attached_) return;
        glm::vec3 cp;
        glm::quat cq;
        ColliderPose(*c, cp, cq);
        o->setWorldTransform(ToBt(cp, glm::normalize(cq)));
        s.world.updateSingleAabb(o);
        // Queries against static layers answer differently from now on.
        if (!c->attached_) ++s.colliderGeneration;
        c->syncedPosition_ = p;
        c->syncedRotation_ = q;
    };
    if (s.staticPoses.Unchanged(s.colliderGeneration)) {
        // No static collider moved or changed layer: only the colliders on bodies have anything to do.
        for (Collider* c : s.staticPoses.others()) sync(c);
    } else {
        for (Collider* c : s.colliders)
            if (c->object_) sync(c);
        s.staticPoses.Build(s.colliders, s.colliderGeneration);
    }
    for (ConstantForce* f : s.forces) f->Apply();
}

void PhysicsWorld::AfterStep() {
    PhysicsWorldState& s = *state_;
    for (Rigidbody* b : s.bodies) {
        if (!b->inWorld_ || b->isKinematic) continue;
        const float cap = b->effectiveMaxAngularVelocity();
        const btVector3 w = b->body_->getAngularVelocity();
        if (w.length2() > cap * cap) b->body_->setAngularVelocity(w * (cap / w.length()));
        b->ZeroFrozenAxes();
    }
    for (BodyFollower* f : s.followers) f->Follow();
}

void PhysicsWorld::WriteBack() {
    PhysicsWorldState& s = *state_;
    for (Rigidbody* b : s.bodies) {
        if (!b->inWorld_ || b->isKinematic) continue;
        const btTransform& t = b->body_->getWorldTransform();
        b->transform().SetPosition(ToGlm(t.getOrigin()));
        b->transform().SetRotation(ToGlm(t.getRotation()));
    }
    // Children moved with their parents; remember every pose only once all are written.
    for (Rigidbody* b : s.bodies) {
        if (!b->inWorld_ || b->isKinematic) continue;
        b->syncedPosition_ = b->transform().position();
        b->syncedRotation_ = b->transform().rotation();
    }
    RecordStepPoses();
}

void PhysicsWorld::FixedStep(Engine& engine, float dt) {
    if (dt <= 0.0f) return;
    PhysicsWorldState& s = *state_;
    Flush();
    SyncSceneToBullet(dt);
    s.RefreshContactMaterials();
    s.world.stepSimulation(dt, 0, dt);
    AfterStep();
    WriteBack();
    s.ScanContacts(dt);
    s.DeliverEvents(engine);
}

}  // namespace engine
