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

// The island a joint is solved in: its first body's, or its second's when the first is in none.
int JointIsland(const btTypedConstraint* joint) {
    const int first = joint->getRigidBodyA().getIslandTag();
    return first >= 0 ? first : joint->getRigidBodyB().getIslandTag();
}

// What Bullet's solver does to a body that no row touches: its velocities get the step's forces and
// torques (and the gyroscopic turn its flags ask for), after the solver's (zero) change from contacts;
// with split impulses its pose is set again, unchanged. The same float operations in the same order as
// the solver's body set-up and write-back, so the body moves as it would through the solver.
void MoveUntouched(btRigidBody& body, const btContactSolverInfo& info) {
    const btScalar step = info.m_timeStep;
    const btVector3 forceImpulse = body.getTotalForce() * body.getInvMass() * step;
    btVector3 torqueImpulse = body.getTotalTorque() * body.getInvInertiaTensorWorld() * step;
    if (body.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY)
        torqueImpulse += body.computeGyroscopicImpulseImplicit_Body(step);
    const btVector3 none(0.0f, 0.0f, 0.0f);
    btVector3 linear = body.getLinearVelocity(), angular = body.getAngularVelocity();
    linear += none;
    angular += none;
    const btTransform pose = body.getWorldTransform();
    body.setLinearVelocity(linear + forceImpulse);
    body.setAngularVelocity(angular + torqueImpulse);
    if (info.m_splitImpulse) body.setWorldTransform(pose);
    body.setCompanionId(-1);
}

// Whether the body is one MoveUntouched moves as the solver would: a moving rigid body without the
// gyroscopic flags it does not work out.
bool MovesUntouched(const btCollisionObject* o, const btCollisionShape* fixedBounds) {
    const btRigidBody* body = btRigidBody::upcast(o);
    const int otherGyroscopic = BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD;
    return body && o->getCollisionShape() == fixedBounds && body->getInvMass() != btScalar(0) &&
           (body->getFlags() & otherGyroscopic) == 0;
}

struct ByJointIsland {
    bool operator()(const btTypedConstraint* a, const btTypedConstraint* b) const {
        return JointIsland(a) < JointIsland(b);
    }
};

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

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    if (!movingKnown_) FindMovingObjects();
    for (int i = 0; i < moving_.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(moving_[i]);
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

void DynamicsWorld::synchronizeMotionStates() {
    if (m_synchronizeAllMotionStates) {
        btDiscreteDynamicsWorld::synchronizeMotionStates();
        return;
    }
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getMotionState() && body->isActive()) synchronizeSingleMotionState(body);
    }
}

void DynamicsWorld::ApplyDamping(btRigidBody& body, btScalar step) {
    const btScalar linear = body.getLinearDamping(), angular = body.getAngularDamping();
    const Damping* found = nullptr;
    for (int i = 0; i < dampings_.size() && !found; ++i) {
        const Damping& d = dampings_[i];
        if (d.linear == linear && d.angular == angular && d.step == step) found = &d;
    }
    if (!found) {
        if (dampings_.size() == kDampingsKept) {
            body.applyDamping(step);
            return;
        }
        // Bullet's own powers: velocities of one damped once.
        dampingProbe_.setDamping(linear, angular);
        dampingProbe_.setLinearVelocity(btVector3(1, 1, 1));
        dampingProbe_.setAngularVelocity(btVector3(1, 1, 1));
        dampingProbe_.applyDamping(step);
        dampings_.push_back(
            {linear, angular, step, dampingProbe_.getLinearVelocity().x(), dampingProbe_.getAngularVelocity().x()});
        found = &dampings_[dampings_.size() - 1];
    }
    btVector3 v = body.getLinearVelocity();
    v *= found->linearFactor;
    body.setLinearVelocity(v);
    btVector3 w = body.getAngularVelocity();
    w *= found->angularFactor;
    body.setAngularVelocity(w);
}

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        // Velocities are integrated by the solver; damping comes first.
        ApplyDamping(*body, timeStep);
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

void DynamicsWorld::solveConstraints(btContactSolverInfo& info) {
    // Joints sorted by island with Bullet's sort, so that each island's come in Bullet's order.
    m_sortedConstraints.resize(m_constraints.size());
    for (int i = 0; i < m_constraints.size(); ++i) m_sortedConstraints[i] = m_constraints[i];
    m_sortedConstraints.quickSort(ByJointIsland());
    IslandSolver& s = islandSolver_;
    s.fixedBoundsShape = fixedBoundsShape_;
    s.solver = m_constraintSolver;
    s.info = &info;
    s.drawer = getDebugDrawer();
    s.dispatcher = m_dispatcher1;
    s.joints = m_sortedConstraints.size() > 0 ? &m_sortedConstraints[0] : nullptr;
    s.jointCount = m_sortedConstraints.size();
    s.bodies.resize(0);
    s.manifolds.resize(0);
    s.groupJoints.resize(0);
    s.gathered = 0;
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), m_dispatcher1->getNumManifolds());
    BuildAndProcessIslands(&s);
    s.Solve();
    m_constraintSolver->allSolved(info, m_debugDrawer);
}

void DynamicsWorld::IslandSolver::KeepUseful(btPersistentManifold** from, int count) {
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = from[i];
        // A kinematic body gets a solver body of its own from its manifolds only (its velocity is written
        // back), so its manifolds stay even when empty; any other body of an empty manifold is either one
        // of the group's, already set up from the group's bodies, or a still one, sharing the solver's
        // single fixed body.
        if (m->getNumContacts() > 0 || m->getBody0()->isKinematicObject() || m->getBody1()->isKinematicObject())
            manifolds.push_back(m);
    }
}

void DynamicsWorld::IslandSolver::processIsland(btCollisionObject** islandBodies, int bodyCount,
                                                btPersistentManifold** islandManifolds, int manifoldCount, int island) {
    if (island < 0) {
        // Islands not split: every object, manifold and joint at once.
        SolveAlone(islandBodies, bodyCount, islandManifolds, manifoldCount, joints, jointCount);
        return;
    }
    // The island's joints: a run of the sorted list.
    int start = 0;
    while (start < jointCount && JointIsland(joints[start]) != island) ++start;
    int end = start;
    while (end < jointCount && JointIsland(joints[end]) == island) ++end;
    btTypedConstraint** islandJoints = start < jointCount ? &joints[start] : nullptr;
    const int islandJointCount = end - start;
    if (info->m_minimumSolverBatchSize <= 1) {
        SolveAlone(islandBodies, bodyCount, islandManifolds, manifoldCount, islandJoints, islandJointCount);
        return;
    }
    for (int i = 0; i < bodyCount; ++i) bodies.push_back(islandBodies[i]);
    KeepUseful(islandManifolds, manifoldCount);
    for (int i = 0; i < islandJointCount; ++i) groupJoints.push_back(islandJoints[i]);
    gathered += manifoldCount + islandJointCount;
    if (gathered > info->m_minimumSolverBatchSize) Solve();
}

void DynamicsWorld::IslandSolver::SolveAlone(btCollisionObject** islandBodies, int bodyCount,
                                             btPersistentManifold** islandManifolds, int manifoldCount,
                                             btTypedConstraint** islandJoints, int islandJointCount) {
    const int first = manifolds.size();
    KeepUseful(islandManifolds, manifoldCount);
    const int kept = manifolds.size() - first;
    SolveGroup(islandBodies, bodyCount, kept > 0 ? &manifolds[first] : nullptr, kept, islandJoints, islandJointCount);
    manifolds.resize(first);
}

void DynamicsWorld::IslandSolver::SolveGroup(btCollisionObject** groupBodies, int bodyCount,
                                             btPersistentManifold** groupManifolds, int manifoldCount,
                                             btTypedConstraint** joints, int jointCount) {
    // A body of the fixed-bounds shape has no manifold with contacts (it touches nothing); a joint or a
    // manifold of one would give it rows, and then the solver has the whole group.
    bool apart = fixedBoundsShape && jointCount == 0;
    for (int i = 0; apart && i < manifoldCount; ++i)
        apart = groupManifolds[i]->getBody0()->getCollisionShape() != fixedBoundsShape &&
                groupManifolds[i]->getBody1()->getCollisionShape() != fixedBoundsShape;
    solvedBodies.resize(0);
    alone.resize(0);
    for (int i = 0; apart && i < bodyCount; ++i) {
        btCollisionObject* o = groupBodies[i];
        if (MovesUntouched(o, fixedBoundsShape)) alone.push_back(btRigidBody::upcast(o));
        else solvedBodies.push_back(o);
    }
    if (alone.size() > 0) {
        groupBodies = solvedBodies.size() > 0 ? &solvedBodies[0] : nullptr;
        bodyCount = solvedBodies.size();
    }
    solver->solveGroup(groupBodies, bodyCount, groupManifolds, manifoldCount, joints, jointCount, *info, drawer,
                       dispatcher);
    for (int i = 0; i < alone.size(); ++i) MoveUntouched(*alone[i], *info);
}

void DynamicsWorld::IslandSolver::Solve() {
    SolveGroup(bodies.size() > 0 ? &bodies[0] : nullptr, bodies.size(), manifolds.size() > 0 ? &manifolds[0] : nullptr,
               manifolds.size(), groupJoints.size() > 0 ? &groupJoints[0] : nullptr, groupJoints.size());
    bodies.resize(0);
    manifolds.resize(0);
    groupJoints.resize(0);
    gathered = 0;
}

}  // namespace engine
