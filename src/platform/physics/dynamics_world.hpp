#pragma once
// Bullet's discrete dynamics world with its per-step bookkeeping trimmed to what the game's bodies use.
// Bullet works out every moving body's next pose before collision detection only to see whether it
// moves far enough to need swept (continuous) contacts; a body without a swept-contact threshold can
// never need them, so only the bodies that have one are looked at. The results are Bullet's own.
#include <btBulletDynamicsCommon.h>

namespace engine {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar timeStep) override;

private:
    btAlignedObjectArray<btRigidBody*> swept_;  // this step's bodies with a swept-contact threshold
};

}  // namespace engine
