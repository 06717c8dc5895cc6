#include "platform/physics/trigger_mesh_algorithm.hpp"

namespace engine {
namespace {

bool IsMesh(const btCollisionObjectWrapper* w) {
    const int type = w->getCollisionShape()->getShapeType();
    return type == TRIANGLE_MESH_SHAPE_PROXYTYPE || type == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE;
}

bool IsSphere(const btCollisionObjectWrapper* w) {
    return w->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}

// The nearest point of triangle abc to p (the regions of Ericson, Real-Time Collision Detection 5.1.5).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const btScalar denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

// The triangle nearest to a sphere's centre, among those the mesh reports around it (mesh space).
struct NearestTriangle : btTriangleCallback {
    btVector3 centre;
    btScalar reach = 0.0f;  // squared: the sphere's radius and the contact threshold
    bool found = false;
    btScalar best = 0.0f;  // squared distance
    btVector3 point{0, 0, 0};
    btVector3 faceNormal{0, 1, 0};

    void processTriangle(btVector3* t, int, int) override {
        const btVector3 q = ClosestOnTriangle(centre, t[0], t[1], t[2]);
        const btScalar d2 = (centre - q).length2();
        if (d2 > reach || (found && d2 >= best)) return;
        found = true;
        best = d2;
        point = q;
        faceNormal = (t[1] - t[0]).cross(t[2] - t[0]);
    }
};

}  // namespace

bool TriggerMeshAlgorithm::Handles(const btCollisionObjectWrapper* sphere, const btCollisionObjectWrapper* mesh) {
    return IsSphere(sphere) && IsMesh(mesh) && !mesh->getCollisionObject()->hasContactResponse();
}

void TriggerMeshAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                            const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                            btManifoldResult* resultOut) {
    btPersistentManifold* manifold = Begin(resultOut);
    if (!manifold) return;
    const bool sphereFirst = IsSphere(body0);
    const btCollisionObjectWrapper* sphereWrap = sphereFirst ? body0 : body1;
    const btCollisionObjectWrapper* meshWrap = sphereFirst ? body1 : body0;
    const auto* sphere = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
    const auto* mesh = static_cast<const btConcaveShape*>(meshWrap->getCollisionShape());
    const btTransform& meshPose = meshWrap->getWorldTransform();
    const btScalar radius = sphere->getRadius();
    const btScalar reach =
        radius + manifold->getContactBreakingThreshold() + resultOut->m_closestPointDistanceThreshold;

    NearestTriangle nearest;
    nearest.centre = meshPose.invXform(sphereWrap->getWorldTransform().getOrigin());
    nearest.reach = reach * reach;
    mesh->processAllTriangles(&nearest, nearest.centre - btVector3(reach, reach, reach),
                              nearest.centre + btVector3(reach, reach, reach));
    if (!nearest.found) return;

    // From the mesh towards the sphere's centre; a centre on the triangle takes the face's normal.
    const btScalar distance = btSqrt(nearest.best);
    btVector3 towardsSphere =
        distance > SIMD_EPSILON ? (nearest.centre - nearest.point) / distance : nearest.faceNormal;
    if (towardsSphere.length2() <= SIMD_EPSILON) towardsSphere = btVector3(0, 1, 0);
    towardsSphere = meshPose.getBasis() * towardsSphere.normalized();
    AddPoint(resultOut, sphereFirst, towardsSphere, meshPose * nearest.point, distance - radius);
}

}  // namespace engine
