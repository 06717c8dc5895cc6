#include "platform/physics/dynamics_world.hpp"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace engine {
namespace {

// The tree broadphase's list of the proxies updated in one stage: newest first, linked both ways.
void Unlink(btDbvtProxy* proxy, btDbvtProxy*& list) {
    if (proxy->links[0]) proxy->links[0]->links[1] = proxy->links[1];
    else list = proxy->links[1];
    if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
}

void LinkFirst(btDbvtProxy* proxy, btDbvtProxy*& list) {
    proxy->links[0] = nullptr;
    proxy->links[1] = list;
    if (list) list->links[0] = proxy;
    list = proxy;
}

}  // namespace

void DynamicsWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    movingKnown_ = false;
    staticsMarked_ = false;
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* object) {
    btDiscreteDynamicsWorld::removeCollisionObject(object);
    movingKnown_ = false;
    staticsMarked_ = false;
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    movingKnown_ = false;
    staticsMarked_ = false;
}

void DynamicsWorld::FindMovingObjects() {
    moving_.resize(0);
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (o->isStaticObject() && !o->isKinematicObject() && !o->isActive()) continue;
        moving_.push_back(o);
    }
    movingKnown_ = true;
}

void DynamicsWorld::updateAabbs() {
    if (m_forceUpdateAllAabbs) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    if (!movingKnown_) FindMovingObjects();
    bool fixedBoundsKnown = false;
    btVector3 low, high;
    for (int i = 0; i < moving_.size(); ++i) {
        btCollisionObject* o = moving_[i];
        if (!o->isActive()) continue;
        if (!tree_ || o->getCollisionShape() != fixedBoundsShape_) {
            updateSingleAabb(o);
            continue;
        }
        if (!fixedBoundsKnown) {
            // The bounds Bullet sets for every body of the shape (wherever it is, and the swept pose's too):
            // the shape's, widened by the contact threshold.
            fixedBoundsShape_->getAabb(o->getWorldTransform(), low, high);
            const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
            low -= threshold;
            high += threshold;
            fixedBoundsKnown = true;
        }
        RenewFixedBounds(o, low, high);
    }
}

void DynamicsWorld::RenewFixedBounds(btCollisionObject* o, const btVector3& low, const btVector3& high) {
    auto* proxy = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
    if (!proxy || proxy->stage == btDbvtBroadphase::STAGECOUNT || !(proxy->m_aabbMin == low) ||
        !(proxy->m_aabbMax == high) || !proxy->leaf->volume.Contain(btDbvtVolume::FromMM(low, high))) {
        // New bounds, or a proxy resting in the tree of still objects: Bullet's own update.
        updateSingleAabb(o);
        return;
    }
    // The same bounds, still inside the proxy's leaf: the tree stays as it is, and the proxy moves to the
    // head of the current stage's list.
    ++tree_->m_updates_call;
    Unlink(proxy, tree_->m_stageRoots[proxy->stage]);
    proxy->m_aabbMin = low;
    proxy->m_aabbMax = high;
    proxy->stage = tree_->m_stageCurrent;
    LinkFirst(proxy, tree_->m_stageRoots[tree_->m_stageCurrent]);
}

void DynamicsWorld::calculateSimulationIslands() {
    if (!staticsMarked_) {
        // Objects came or went: Bullet's own pass marks the new ones too.
        btDiscreteDynamicsWorld::calculateSimulationIslands();
        staticsMarked_ = true;
        return;
    }
    if (!movingKnown_) FindMovingObjects();
    btSimulationIslandManager& islands = *getSimulationIslandManager();
    // Moving bodies are numbered for the union of touching bodies; the others are no island's.
    int count = 0;
    for (int i = 0; i < moving_.size(); ++i) {
        btCollisionObject* o = moving_[i];
        if (!o->isStaticOrKinematicObject()) o->setIslandTag(count++);
        o->setCompanionId(-1);
        o->setHitFraction(1.0f);
    }
    islands.initUnionFind(count);
    islands.findUnions(m_dispatcher1, this);
    btUnionFind& unions = islands.getUnionFind();
    // Bodies about to touch (swept contacts ahead) and bodies held together by constraints share islands.
    const auto bothMove = [](const btCollisionObject* a, const btCollisionObject* b) {
        return a && !a->isStaticOrKinematicObject() && b && !b->isStaticOrKinematicObject();
    };
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
        const btPersistentManifold* m = m_predictiveManifolds[i];
        if (bothMove(m->getBody0(), m->getBody1()))
            unions.unite(m->getBody0()->getIslandTag(), m->getBody1()->getIslandTag());
    }
    for (int i = 0; i < m_constraints.size(); ++i) {
        const btTypedConstraint* c = m_constraints[i];
        if (c->isEnabled() && bothMove(&c->getRigidBodyA(), &c->getRigidBodyB()))
            unions.unite(c->getRigidBodyA().getIslandTag(), c->getRigidBodyB().getIslandTag());
    }
    // Each moving body's island, and where it sits among the world's objects.
    count = 0;
    for (int i = 0; i < moving_.size(); ++i) {
        btCollisionObject* o = moving_[i];
        if (!o->isStaticOrKinematicObject()) {
            o->setIslandTag(unions.find(count));
            unions.getElement(count).m_sz = o->getWorldArrayIndex();
            o->setCompanionId(-1);
            ++count;
        } else {
            o->setIslandTag(-1);
            o->setCompanionId(-2);
        }
    }
}

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        // Velocities are integrated by the solver; damping comes first.
        body->applyDamping(timeStep);
        if (body->getCollisionShape() == fixedBoundsShape_ && body->getActivationState() == DISABLE_DEACTIVATION)
            continue;
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    releasePredictiveContacts();
    // Bullet's pass sets every body's hit fraction back to 1 and, for an active moving body whose
    // threshold its predicted motion exceeds, sweeps it for contacts ahead.
    const bool continuous = getDispatchInfo().m_useContinuous;
    swept_.resize(0);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (continuous && body->getCcdSquareMotionThreshold() != btScalar(0)) swept_.push_back(body);
        else body->setHitFraction(1.0f);
    }
    if (swept_.size() > 0) createPredictiveContactsInternal(&swept_[0], swept_.size(), timeStep);
}

}  // namespace engine
