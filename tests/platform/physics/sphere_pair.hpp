#pragma once
// A sphere of radius 0.5 and a mesh in a collision dispatcher of their own, for tests of our
// sphere-mesh algorithms: with `withOurs` the algorithm is installed in front of Bullet's for both
// orders of the pair, as the physics world installs it.
#include <memory>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/physics/pair_create_func.hpp"

namespace engine {

template <class Algorithm>
struct SpherePair {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    std::vector<std::unique_ptr<btCollisionAlgorithmCreateFunc>> ours;
    btSphereShape sphereShape{0.5f};
    btCollisionObject sphere, mesh;
    bool sphereFirst = true;
    btCollisionAlgorithm* algorithm = nullptr;

    // `meshFlags` are the mesh object's collision flags (static, a trigger, with material callbacks).
    SpherePair(btCollisionShape* shape, const btTransform& meshPose, bool withOurs, bool sphereFirst_, int meshFlags)
        : sphereFirst(sphereFirst_) {
        if (withOurs)
            for (const auto& [x, y] : {std::pair<int, int>{SPHERE_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE},
                                       std::pair<int, int>{TRIANGLE_MESH_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE}}) {
                ours.push_back(
                    std::make_unique<PairCreateFunc<Algorithm>>(configuration.getCollisionAlgorithmCreateFunc(x, y)));
                dispatcher.registerCollisionCreateFunc(x, y, ours.back().get());
            }
        sphere.setCollisionShape(&sphereShape);
        mesh.setCollisionShape(shape);
        mesh.setWorldTransform(meshPose);
        mesh.setCollisionFlags(meshFlags);
    }
    ~SpherePair() {
        if (!algorithm) return;
        algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(algorithm);
    }

    // One narrow-phase pass with the sphere's centre at `at` (world), as Bullet's near callback runs it;
    // the pair's manifold, if it has one.
    const btPersistentManifold* Collide(const btVector3& at) {
        sphere.setWorldTransform(btTransform(btQuaternion(0.1f, 0.7f, 0.2f), at));
        btCollisionObjectWrapper s(nullptr, &sphereShape, &sphere, sphere.getWorldTransform(), -1, -1);
        btCollisionObjectWrapper m(nullptr, mesh.getCollisionShape(), &mesh, mesh.getWorldTransform(), -1, -1);
        const btCollisionObjectWrapper* first = sphereFirst ? &s : &m;
        const btCollisionObjectWrapper* second = sphereFirst ? &m : &s;
        if (!algorithm) algorithm = dispatcher.findAlgorithm(first, second, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        btManifoldResult result(first, second);
        btDispatcherInfo info;
        algorithm->processCollision(first, second, info, &result);
        btManifoldArray manifolds;
        algorithm->getAllContactManifolds(manifolds);
        return manifolds.size() == 1 ? manifolds[0] : nullptr;
    }
};

}  // namespace engine
