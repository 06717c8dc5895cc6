#pragma once
// Bullet's test of a sphere against a trigger made of triangles (the surface volumes a kart drives
// through): one point, the nearest triangle within reach. Bullet's own sphere-triangle test runs per
// triangle at many times the cost, every step, for every kart in every volume. Solid meshes keep
// Bullet's algorithm.
#include "platform/physics/trigger_algorithm.hpp"

namespace engine {

class TriggerMeshAlgorithm : public TriggerAlgorithm {
public:
    using TriggerAlgorithm::TriggerAlgorithm;

    // A sphere first and a trigger mesh second.
    static bool Handles(const btCollisionObjectWrapper* sphere, const btCollisionObjectWrapper* mesh);

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
};

}  // namespace engine
