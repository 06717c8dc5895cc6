#pragma once
// Bullet's test of a sphere against a trigger made of triangles (the surface volumes a kart drives
// through). A trigger only needs to know that the sphere touches it, not a full set of contacts for a
// solver, so this keeps one point: the nearest triangle within reach. Bullet's own sphere-triangle
// test runs per triangle at many times the cost, every step, for every kart in every volume.
// Solid meshes keep Bullet's algorithm; PhysicsWorldState installs this for sphere-mesh pairs.
#include <btBulletCollisionCommon.h>

namespace engine {

class TriggerMeshAlgorithm : public btActivatingCollisionAlgorithm {
public:
    TriggerMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                         const btCollisionObjectWrapper* body1);
    ~TriggerMeshAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

    // Makes this algorithm for a sphere and a trigger mesh (either order), and the given fallback's
    // (Bullet's default) for everything else.
    class CreateFunc : public btCollisionAlgorithmCreateFunc {
    public:
        explicit CreateFunc(btCollisionAlgorithmCreateFunc* fallback) : fallback_(fallback) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;

    private:
        btCollisionAlgorithmCreateFunc* fallback_;
    };

private:
    btPersistentManifold* manifold_ = nullptr;
};

}  // namespace engine
