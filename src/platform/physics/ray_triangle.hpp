#pragma once
// A ray against one triangle, in the very float operations of Bullet's triangle ray callback
// (btTriangleRaycastCallback::processTriangle): a query that walks a mesh's triangles itself tests each
// one here, without a virtual call per triangle, and finds the hits Bullet's callback finds, to the bit
// (the fraction along the ray and the normal; the tests compare the two).
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btVector3.h>

namespace engine {

// Whether the ray from `from` to `to` crosses the triangle `corners` at a fraction of its length below
// `nearest`: then `fraction` is that fraction and `normal` the triangle's unit normal, turned to face the
// ray's start unless `flags` keep it unflipped. `flags` are the callback's (btTriangleRaycastCallback's
// kF_FilterBackfaces passes over triangles seen from behind).
inline bool RayMeetsTriangle(const btVector3& from, const btVector3& to, unsigned flags, const btVector3* corners,
                             btScalar nearest, btScalar& fraction, btVector3& normal) {
    const btVector3& a = corners[0];
    const btVector3& b = corners[1];
    const btVector3& c = corners[2];
    btVector3 n = (b - a).cross(c - a);
    const btScalar plane = a.dot(n);
    const btScalar startSide = n.dot(from) - plane;
    const btScalar endSide = n.dot(to) - plane;
    // Both ends on one side of the triangle's plane (or one on it): no crossing.
    if (startSide * endSide >= btScalar(0)) return false;
    if ((flags & btTriangleRaycastCallback::kF_FilterBackfaces) != 0 && startSide <= btScalar(0)) return false;
    const btScalar at = startSide / (startSide - endSide);
    if (!(at < nearest)) return false;
    // Inside all three edges, with a tolerance that grows with the triangle (a ray through an edge
    // shared by two triangles hits one of them).
    const btScalar tolerance = n.length2() * btScalar(-0.0001);
    btVector3 point;
    point.setInterpolate3(from, to, at);
    const btVector3 toA = a - point, toB = b - point;
    if (!(toA.cross(toB).dot(n) >= tolerance)) return false;
    const btVector3 toC = c - point;
    if (!(toB.cross(toC).dot(n) >= tolerance)) return false;
    if (!(toC.cross(toA).dot(n) >= tolerance)) return false;
    n.normalize();
    const bool flip = (flags & btTriangleRaycastCallback::kF_KeepUnflippedNormal) == 0 && startSide <= btScalar(0);
    normal = flip ? -n : n;
    fraction = at;
    return true;
}

}  // namespace engine
