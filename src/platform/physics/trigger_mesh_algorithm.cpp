#include "platform/physics/trigger_mesh_algorithm.hpp"

#include "platform/physics/closest_on_triangle.hpp"
#include "platform/physics/grid_mesh_shape.hpp"

namespace engine {
namespace {

bool IsMesh(const btCollisionObjectWrapper* w) {
    const int type = w->getCollisionShape()->getShapeType();
    return type == TRIANGLE_MESH_SHAPE_PROXYTYPE || type == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE;
}

bool IsSphere(const btCollisionObjectWrapper* w) {
    return w->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}

// The triangle nearest to a sphere's centre, among those the mesh reports around it (mesh space), or
// the first one found inside the sphere: the sphere then overlaps the mesh whichever triangle is
// nearest, and a trigger asks no more than that (the point's depth is not above zero either way).
struct NearestTriangle : btTriangleCallback {
    btVector3 centre;
    btScalar reach = 0.0f;    // squared: the sphere's radius and the contact threshold
    btScalar overlap = 0.0f;  // squared: the sphere's radius
    bool found = false;
    bool inside = false;   // a triangle within the radius was found: the search is over
    btScalar best = 0.0f;  // squared distance
    btVector3 point{0, 0, 0};
    btVector3 faceNormal{0, 1, 0};
    int triangle = -1;

    // Flattened, as the sphere-mesh test's (it runs for every triangle near every kart every step).
    [[gnu::flatten]] void processTriangle(btVector3* t, int, int index) override {
        if (inside) return;
        const btVector3 q = ClosestOnTriangle(centre, t[0], t[1], t[2]);
        const btScalar d2 = (centre - q).length2();
        if (!(d2 <= reach) || (found && d2 >= best)) return;  // a triangle without area may give not-a-number
        found = true;
        best = d2;
        point = q;
        faceNormal = (t[1] - t[0]).cross(t[2] - t[0]);
        triangle = index;
        inside = d2 <= overlap;
    }
};

}  // namespace

bool TriggerMeshAlgorithm::Handles(const btCollisionObjectWrapper* sphere, const btCollisionObjectWrapper* mesh) {
    return IsSphere(sphere) && IsMesh(mesh) && !mesh->getCollisionObject()->hasContactResponse();
}

// Flattened: every kart meets every trigger volume every step.
[[gnu::flatten]] void TriggerMeshAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                                             const btCollisionObjectWrapper* body1,
                                                             const btDispatcherInfo&, btManifoldResult* resultOut) {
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
    nearest.overlap = radius * radius;
    const btVector3 low = nearest.centre - btVector3(reach, reach, reach),
                    high = nearest.centre + btVector3(reach, reach, reach);
    const auto* grid =
        mesh->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE && mesh->getUserIndex() == GridMeshShape::kTag
            ? static_cast<const GridMeshShape*>(mesh)
            : nullptr;
    if (grid && grid->gridded()) {
        // The triangle counts only when inside: the nearest of several otherwise is the first of the
        // search's order, which the search alone keeps.
        if (lastInside_ >= 0 && lastMesh_ == grid) {
            NearestTriangle last = nearest;
            btVector3 corners[3];
            grid->Triangle(lastInside_, corners);
            last.processTriangle(corners, 0, lastInside_);
            if (last.inside) nearest = last;
        }
        if (!nearest.inside) grid->ProcessTrianglesUntil(&nearest, &nearest.inside, low, high, &empty_);
        lastInside_ = nearest.inside ? nearest.triangle : -1;
        lastMesh_ = grid;
    } else {
        mesh->processAllTriangles(&nearest, low, high);
    }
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
