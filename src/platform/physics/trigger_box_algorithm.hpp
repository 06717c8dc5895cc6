#pragma once
// Bullet's test of a sphere against a box when either is a trigger (the checkpoints, power-up boxes
// and boost pads a kart drives through): the exact distance of the sphere to the box, rounded by its
// margin as Bullet sees it, in a few dozen operations. Bullet has no sphere-box test of its own in use
// and runs its general convex one (GJK, and EPA once they overlap), many times the cost. Solid pairs
// keep Bullet's algorithm.
#include "platform/physics/trigger_algorithm.hpp"

namespace engine {

class TriggerBoxAlgorithm : public TriggerAlgorithm {
public:
    using TriggerAlgorithm::TriggerAlgorithm;

    // A sphere first and a box second, one of them a trigger.
    static bool Handles(const btCollisionObjectWrapper* sphere, const btCollisionObjectWrapper* box);

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
};

}  // namespace engine
