#pragma once
// Bullet's discrete dynamics world with its per-step bookkeeping trimmed to what the game's bodies use;
// the results are Bullet's own.
//   - Bullet works out every moving body's next pose before collision detection only to see whether it
//     moves far enough to need swept (continuous) contacts; a body without a swept-contact threshold
//     can never need them, so only the bodies that have one are looked at.
//   - Before collision detection Bullet also predicts every moving body's pose for its bounds; a body
//     whose shape has the same bounds wherever it is (a body without colliders) and which stays awake
//     has that pose written again by the step's integration before anything reads it.
//   - Bullet walks every object each step to refresh the bounds of the awake ones. Static objects sleep
//     from the moment they are added (nothing wakes them: only moving bodies are woken by contacts), so
//     only the others are walked, in the world's order. A body whose bounds never change only has its
//     place in the tree broadphase's list of recently updated objects renewed, which is all that setting
//     the same bounds again does there (it keeps the body in the tree of moving objects).
//   - Working out the simulation islands, Bullet also walks every object twice to give the static ones
//     the island and solver marks they already have (no island, no solver body); once they have them,
//     only the others are walked.
#include <btBulletDynamicsCommon.h>

namespace engine {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // The shape whose bounds do not depend on the pose, if any.
    void SetFixedBoundsShape(const btCollisionShape* shape) { fixedBoundsShape_ = shape; }
    // The world's broadphase when it is Bullet's tree broadphase: bodies of the fixed-bounds shape then
    // skip working out bounds they already have.
    void SetTreeBroadphase(btDbvtBroadphase* broadphase) { tree_ = broadphase; }

    void addCollisionObject(btCollisionObject* object, int group = btBroadphaseProxy::StaticFilter,
                            int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void removeRigidBody(btRigidBody* body) override;
    void updateAabbs() override;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void calculateSimulationIslands() override;

private:
    void FindMovingObjects();
    void RenewFixedBounds(btCollisionObject* object, const btVector3& low, const btVector3& high);

    const btCollisionShape* fixedBoundsShape_ = nullptr;
    btDbvtBroadphase* tree_ = nullptr;
    btAlignedObjectArray<btRigidBody*> swept_;         // this step's bodies with a swept-contact threshold
    btAlignedObjectArray<btCollisionObject*> moving_;  // every object but the sleeping static ones, in order
    bool movingKnown_ = false;
    bool staticsMarked_ = false;  // every object left out of moving_ holds its island marks
};

}  // namespace engine
