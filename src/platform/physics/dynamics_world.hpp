#pragma once
// Bullet's discrete dynamics world with its per-step bookkeeping trimmed to what the game's bodies use;
// the results are Bullet's own.
//   - Bullet works out every moving body's next pose before collision detection only to see whether it
//     moves far enough to need swept (continuous) contacts; a body without a swept-contact threshold
//     can never need them, so only the bodies that have one are looked at.
//   - Before collision detection Bullet also predicts every moving body's pose for its bounds; a body
//     whose shape has the same bounds wherever it is (a body without colliders) and which stays awake
//     has that pose written again by the step's integration before anything reads it.
#include <btBulletDynamicsCommon.h>

namespace engine {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // The shape whose bounds do not depend on the pose, if any.
    void SetFixedBoundsShape(const btCollisionShape* shape) { fixedBoundsShape_ = shape; }

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;

private:
    const btCollisionShape* fixedBoundsShape_ = nullptr;
    btAlignedObjectArray<btRigidBody*> swept_;  // this step's bodies with a swept-contact threshold
};

}  // namespace engine
