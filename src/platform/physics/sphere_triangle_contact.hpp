#pragma once
// The contact of a sphere with one triangle of a solid mesh, as Bullet's sphere-triangle test finds it,
// worked out the same way step by step so that it gives the same floats: the sphere touches the
// triangle's face when its centre lies over the face within the radius and the threshold of its
// plane, and otherwise the nearest of the triangle's edges within that reach.
#include <LinearMath/btVector3.h>

namespace engine {

struct SphereTriangleHit {
    btVector3 point;   // on the triangle
    btVector3 normal;  // unit, from the triangle towards the centre
    btScalar depth;    // the gap, negative where they overlap
};

namespace detail {

// The squared distance of p from segment [from, to], and the segment's nearest point.
inline btScalar SegmentDistance2(const btVector3& from, const btVector3& to, const btVector3& p, btVector3& nearest) {
    btVector3 offset = p - from;
    const btVector3 along = to - from;
    btScalar t = along.dot(offset);
    if (t > 0) {
        const btScalar length2 = along.dot(along);
        if (t < length2) {
            t /= length2;
            offset -= t * along;
        } else {
            t = 1;
            offset -= along;
        }
    } else {
        t = 0;
    }
    nearest = from + t * along;
    return offset.dot(offset);
}

// Whether p lies over the triangle (on the same side of all three edges, seen along `normal`).
inline bool OverFace(const btVector3* corners, const btVector3& normal, const btVector3& p) {
    const btScalar sides[3] = {(corners[1] - corners[0]).cross(normal).dot(p - corners[0]),
                               (corners[2] - corners[1]).cross(normal).dot(p - corners[1]),
                               (corners[0] - corners[2]).cross(normal).dot(p - corners[2])};
    return (sides[0] > 0 && sides[1] > 0 && sides[2] > 0) || (sides[0] <= 0 && sides[1] <= 0 && sides[2] <= 0);
}

}  // namespace detail

// The contact of a sphere (centre in the triangle's space) with triangle `corners` when it lies within
// `threshold` of the sphere's surface; false when there is none (a triangle without area has none).
inline bool SphereTriangleContact(const btVector3& centre, btScalar radius, btScalar threshold,
                                  const btVector3* corners, SphereTriangleHit& hit) {
    const btScalar reach = radius + threshold;
    btVector3 normal = (corners[1] - corners[0]).cross(corners[2] - corners[0]);
    const btScalar area2 = normal.length2();
    if (!(area2 >= SIMD_EPSILON * SIMD_EPSILON)) return false;
    normal /= btSqrt(area2);
    btScalar height = (centre - corners[0]).dot(normal);
    if (height < btScalar(0.)) {
        height *= btScalar(-1.);
        normal *= btScalar(-1.);
    }
    if (!(height < reach)) return false;
    btVector3 nearest;
    if (detail::OverFace(corners, normal, centre)) {
        nearest = centre - normal * height;
    } else {
        btScalar best = reach * reach;
        bool found = false;
        for (int i = 0; i < 3; ++i) {
            btVector3 onEdge;
            const btScalar d2 = detail::SegmentDistance2(corners[i], corners[(i + 1) % 3], centre, onEdge);
            if (d2 < best) {
                best = d2;
                found = true;
                nearest = onEdge;
            }
        }
        if (!found) return false;
    }
    const btVector3 toCentre = centre - nearest;
    const btScalar distance2 = toCentre.length2();
    if (!(distance2 < reach * reach)) return false;
    hit.point = nearest;
    if (distance2 > SIMD_EPSILON) {
        const btScalar distance = btSqrt(distance2);
        hit.normal = toCentre;
        hit.normal.normalize();
        hit.depth = -(radius - distance);
    } else {
        hit.normal = normal;
        hit.depth = -radius;
    }
    return true;
}

}  // namespace engine
