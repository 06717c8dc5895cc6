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
//   - Bullet damps every moving body's velocities by powers of (1 - damping) to the step, worked out
//     again every step; the powers are worked out by Bullet once for each damping and step and kept. The
//     bodies carry none of Bullet's "additional damping" (the construction default, which the game's
//     bodies keep).
//   - Kinematic bodies' velocities are saved from the objects that are not sleeping static ones (as for
//     the bounds), and motion states are looked at only on bodies that have one.
//   - A body of the fixed-bounds shape (a kart's body) touches nothing: the solver gives it no rows and
//     only adds the step's forces and torques (and gyroscopic turn) to its velocities, which is done
//     here in the solver's own operations, without a solver body set up and written back for it.
//   - Every pair of overlapping bounds keeps a contact manifold, most of them empty (a kart's sphere
//     inside the bounds of a track mesh it does not touch). An empty manifold gives the solver no rows;
//     handing it over only makes the solver look its two bodies up, so the solver is given the
//     islands' other manifolds, in Bullet's order, and the islands are grouped into solver calls as if
//     the empty ones were there.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/CollisionDispatch/btUnionFind.h>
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
    void solveConstraints(btContactSolverInfo& info) override;
    void synchronizeMotionStates() override;

protected:
    void saveKinematicState(btScalar timeStep) override;
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void calculateSimulationIslands() override;

private:
    // Hands each awake island to the solver, alone or gathered with the next ones until a group holds
    // more joints and manifolds than the solver settings' batch size, as Bullet's world does.
    struct IslandSolver : btSimulationIslandManager::IslandCallback {
        btConstraintSolver* solver = nullptr;
        btContactSolverInfo* info = nullptr;
        btIDebugDraw* drawer = nullptr;
        btDispatcher* dispatcher = nullptr;
        btTypedConstraint** joints = nullptr;  // the world's joints sorted by island
        int jointCount = 0;
        btAlignedObjectArray<btCollisionObject*> bodies;  // the group gathered so far
        btAlignedObjectArray<btPersistentManifold*> manifolds;
        btAlignedObjectArray<btTypedConstraint*> groupJoints;
        int gathered = 0;  // the group's joints and manifolds, the empty manifolds counted too
        const btCollisionShape* fixedBoundsShape = nullptr;
        btAlignedObjectArray<btCollisionObject*> solvedBodies;  // a group's bodies the solver is given
        btAlignedObjectArray<btRigidBody*> alone;               // a group's bodies no row can touch

        void processIsland(btCollisionObject** islandBodies, int bodyCount, btPersistentManifold** islandManifolds,
                           int manifoldCount, int island) override;
        // Solves the gathered group.
        void Solve();
        // Solves one island (or the whole world) at once, apart from the gathered group.
        void SolveAlone(btCollisionObject** islandBodies, int bodyCount, btPersistentManifold** islandManifolds,
                        int manifoldCount, btTypedConstraint** islandJoints, int islandJointCount);
        // Appends the manifolds the solver makes rows from (or whose bodies it must see) to `manifolds`.
        void KeepUseful(btPersistentManifold** from, int count);
        // Bullet's solver on one group, the bodies of the fixed-bounds shape left out and moved on here
        // when nothing of the group can touch them.
        void SolveGroup(btCollisionObject** groupBodies, int bodyCount, btPersistentManifold** groupManifolds,
                        int manifoldCount, btTypedConstraint** groupJoints, int jointCount);
    };

    // The powers Bullet damps velocities by over one step for one pair of dampings.
    struct Damping {
        btScalar linear, angular, step;
        btScalar linearFactor, angularFactor;
    };
    void ApplyDamping(btRigidBody& body, btScalar step);

    // The order Bullet's quick sort (btAlignedObjectArray::quickSort) leaves a list in when it compares
    // the entries by an int key alone. That order follows from the sequence of keys alone, so it is
    // kept and used again while the keys come in the same sequence (from step to step, mostly).
    class SortOrder {
    public:
        // Where each place of the sorted list takes its entry from, for entries with `keys` in list order.
        const btAlignedObjectArray<int>& Of(const btAlignedObjectArray<int>& keys);

    private:
        struct Keyed {
            int key, index;
        };
        btAlignedObjectArray<int> keys_, order_;
        btAlignedObjectArray<Keyed> sorting_;
        bool known_ = false;
    };

    // Bullet's island pass over the islands worked out for this step (dynamics_islands.cpp).
    void BuildAndProcessIslands(btSimulationIslandManager::IslandCallback* callback);
    // Puts each island to sleep when all its bodies are ready to, or wakes those sleeping in an awake one.
    void SettleIslands();

    void FindMovingObjects();
    void RenewFixedBounds(btCollisionObject* object, const btVector3& low, const btVector3& high);

    const btCollisionShape* fixedBoundsShape_ = nullptr;
    btDbvtBroadphase* tree_ = nullptr;
    btAlignedObjectArray<btRigidBody*> swept_;         // this step's bodies with a swept-contact threshold
    btAlignedObjectArray<btCollisionObject*> moving_;  // every object but the sleeping static ones, in order
    btAlignedObjectArray<btPersistentManifold*> islandManifolds_;  // this step's, sorted by island
    btAlignedObjectArray<btCollisionObject*> islandBodies_;        // the island being handed over
    btAlignedObjectArray<int> sortKeys_;
    btAlignedObjectArray<btPersistentManifold*> unsortedManifolds_;
    btAlignedObjectArray<btElement> unsortedElements_;
    SortOrder manifoldOrder_, elementOrder_;
    bool movingKnown_ = false;
    bool staticsMarked_ = false;  // every object left out of moving_ holds its island marks
    static constexpr int kDampingsKept = 16;
    btAlignedObjectArray<Damping> dampings_;  // the dampings met so far, up to kDampingsKept
    btRigidBody dampingProbe_{btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, nullptr)};
    IslandSolver islandSolver_;
};

}  // namespace engine
