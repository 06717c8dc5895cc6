#pragma once
// Bullet's test of a sphere against a trigger made of triangles (the surface volumes a kart drives
// through): one point, the nearest triangle within reach, or any triangle inside the sphere (all a
// trigger needs to know is that they overlap). Bullet's own sphere-triangle test runs per triangle at
// many times the cost, every step, for every kart in every volume. Solid meshes take
// SphereMeshAlgorithm.
#include "platform/physics/grid_mesh_shape.hpp"
#include "platform/physics/trigger_algorithm.hpp"

namespace engine {

class TriggerMeshAlgorithm : public TriggerAlgorithm {
public:
    using TriggerAlgorithm::TriggerAlgorithm;

    // A sphere first and a trigger mesh second.
    static bool Handles(const btCollisionObjectWrapper* sphere, const btCollisionObjectWrapper* mesh);

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;

private:
    // The triangle found inside the sphere last step, or -1: a kart that stays in a volume is mostly
    // still over it, and one triangle tested spares the search. The mesh it belongs to is kept beside
    // it, as a collider given a new mesh may keep its pair.
    int lastInside_ = -1;
    const void* lastMesh_ = nullptr;
    GridMeshShape::EmptyBox empty_;  // where the sphere last met nothing of the mesh
};

}  // namespace engine
