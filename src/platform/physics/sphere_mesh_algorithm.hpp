#pragma once
// Bullet's test of a sphere against a solid triangle mesh (a kart's sphere on the track), at a fraction
// of the cost. The triangles near the sphere come from the mesh's grid and each goes to the
// sphere-triangle test worked out as Bullet's (SphereTriangleContact), its contact handed to the result
// with the manifold, wrappers and shape identifiers Bullet's convex-concave algorithm gives it, so the
// contacts come out the same to the bit. What it leaves out is Bullet's work per triangle on the way
// there: finding, allocating and freeing a sphere-triangle algorithm and its detector, making a
// triangle shape, the full product of the two poses, and running the test for triangles no point of
// which the sphere can reach.
#include <btBulletCollisionCommon.h>

#include "platform/physics/grid_mesh_shape.hpp"

namespace engine {

class SphereMeshAlgorithm : public btActivatingCollisionAlgorithm {
public:
    SphereMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1);
    ~SphereMeshAlgorithm() override;

    // A sphere first and a gridded mesh second (unscaled); triggers take TriggerMeshAlgorithm.
    static bool Handles(const btCollisionObjectWrapper* sphere, const btCollisionObjectWrapper* mesh);

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
    // The discrete world never asks (as for Bullet's own algorithm there).
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

private:
    btPersistentManifold* manifold_ = nullptr;
    GridMeshShape::EmptyBox empty_;  // where the sphere last met nothing of the mesh
};

}  // namespace engine
