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
        if (sphereFirst) Put(resultOut, towardsSphere, onOther, depth);
        else Put(resultOut, -towardsSphere, onOther + towardsSphere * depth, depth);
    }

private:
    // The point as the result's own addContactPoint makes it, into the emptied manifold, without what
    // only the solver reads (friction, restitution, friction directions): nothing solves against a
    // trigger, and its points are only looked at for touching. A manifold whose bodies come the other way
    // round than the result's goes through addContactPoint.
    static void Put(btManifoldResult* resultOut, const btVector3& normalOnB, const btVector3& pointOnB,
                    btScalar depth) {
        btPersistentManifold* manifold = resultOut->getPersistentManifold();
        if (manifold->getBody0() != resultOut->getBody0Internal() || manifold->getNumContacts() != 0) {
            resultOut->addContactPoint(normalOnB, pointOnB, depth);
            return;
        }
        if (depth > manifold->getContactBreakingThreshold()) return;
        const btVector3 pointOnA = pointOnB + normalOnB * depth;
        btManifoldPoint point(resultOut->getBody0Internal()->getWorldTransform().invXform(pointOnA),
                              resultOut->getBody1Internal()->getWorldTransform().invXform(pointOnB), normalOnB, depth);
        point.m_positionWorldOnA = pointOnA;
        point.m_positionWorldOnB = pointOnB;
        ShapeIds::Fill(*resultOut, point);
        manifold->addManifoldPoint(point);
    }
    // The parts of the shapes the result stands for (a compound's child), which it keeps to itself.
    struct ShapeIds : btManifoldResult {
        static void Fill(const btManifoldResult& result, btManifoldPoint& point) {
            point.m_partId0 = result.*(&ShapeIds::m_partId0);
            point.m_partId1 = result.*(&ShapeIds::m_partId1);
            point.m_index0 = result.*(&ShapeIds::m_index0);
            point.m_index1 = result.*(&ShapeIds::m_index1);
        }
    };

    btPersistentManifold* manifold_ = nullptr;
};

}  // namespace engine
