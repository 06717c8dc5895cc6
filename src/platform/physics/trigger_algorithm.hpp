#pragma once
// What Bullet's tests of a sphere against a trigger share: a trigger only needs to know that the sphere
// touches it, not a full set of contacts for a solver, so these algorithms keep one point in a manifold
// of their own, made again every step. PhysicsWorldState installs them in front of Bullet's own
// (PairCreateFunc).
#include <btBulletCollisionCommon.h>

namespace engine {

class TriggerAlgorithm : public btActivatingCollisionAlgorithm {
public:
    TriggerAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                     const btCollisionObjectWrapper* body1)
        : btActivatingCollisionAlgorithm(info, body0, body1) {
        manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
    }
    ~TriggerAlgorithm() override {
        if (manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

protected:
    // The manifold, emptied and handed to the result; null when Bullet had none to give.
    btPersistentManifold* Begin(btManifoldResult* resultOut) {
        if (!manifold_) return nullptr;
        resultOut->setPersistentManifold(manifold_);
        // Nothing is solved against a trigger, so no point needs to persist for warm starting.
        manifold_->clearManifold();
        return manifold_;
    }
    // Reports the sphere's one point: `towardsSphere` is the unit normal from the other shape towards
    // the sphere's centre, `onOther` the nearest point of the other shape, `depth` the gap (negative
    // when they overlap). Bullet's convention is kept: the normal points from body 1 towards body 0,
    // the point lies on body 1.
    static void AddPoint(btManifoldResult* resultOut, bool sphereFirst, const btVector3& towardsSphere,
                         const btVector3& onOther, btScalar depth) {
        if (sphereFirst) resultOut->addContactPoint(towardsSphere, onOther, depth);
        else resultOut->addContactPoint(-towardsSphere, onOther + towardsSphere * depth, depth);
    }

private:
    btPersistentManifold* manifold_ = nullptr;
};

}  // namespace engine
