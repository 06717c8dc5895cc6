#include "platform/physics/dynamics_world.hpp"

namespace engine {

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
