#pragma once
// Makes one of our collision algorithms for the pairs it handles and Bullet's default for every other
// pair of the same shape types. PhysicsWorldState installs these in front of Bullet's own.
#include <new>

#include <btBulletCollisionCommon.h>

namespace engine {

// `Algorithm::Handles(a, b)` says whether it takes the pair with `a` as the shape it is about (the
// sphere); either order of the pair is asked.
template <class Algorithm>
class PairCreateFunc : public btCollisionAlgorithmCreateFunc {
public:
    explicit PairCreateFunc(btCollisionAlgorithmCreateFunc* fallback) : fallback_(fallback) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override {
        if (Algorithm::Handles(body0, body1) || Algorithm::Handles(body1, body0)) {
            void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(Algorithm));
            return new (memory) Algorithm(info, body0, body1);
        }
        return fallback_->CreateCollisionAlgorithm(info, body0, body1);
    }

private:
    btCollisionAlgorithmCreateFunc* fallback_;
};

}  // namespace engine
