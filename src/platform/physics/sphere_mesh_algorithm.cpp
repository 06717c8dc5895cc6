#include "platform/physics/sphere_mesh_algorithm.hpp"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <LinearMath/btAabbUtil2.h>

#include "platform/physics/closest_on_triangle.hpp"
#include "platform/physics/grid_mesh_shape.hpp"
#include "platform/physics/sphere_triangle_contact.hpp"

namespace engine {
namespace {

bool IsSphere(const btCollisionObjectWrapper* w) {
    return w->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}

// Bullet's per-triangle step of its convex-concave algorithm for a sphere, with the sphere-triangle
// test worked out as Bullet's does it and its contact handed to the result.
struct SphereTriangles : btTriangleCallback {
    const btCollisionObjectWrapper* sphereWrap;
    const btCollisionObjectWrapper* meshWrap;
    const btPersistentManifold* manifold;
    btManifoldResult* resultOut;
    btVector3 low, high;  // the sphere's bounds grown by the triangles' margin, mesh space
    btVector3 centre;     // the sphere's centre, mesh space, as the bounds take it
    btScalar radius;
    btScalar margin;  // the mesh's, for the triangle shape
    // Worked out for the first triangle the mesh reports (most spheres meet none):
    bool ready = false;
    btVector3 tested;    // the centre as the sphere-triangle test takes it
    btScalar threshold;  // the manifold's contact threshold
    btScalar reach;      // no point of a triangle further than this from the centre counts

    void Ready() {
        // The sphere-triangle test takes the centre from the sphere's pose relative to the mesh's.
        const btTransform& meshPose = meshWrap->getWorldTransform();
        tested = (sphereWrap->getWorldTransform().getOrigin() - meshPose.getOrigin()) * meshPose.getBasis();
        threshold = manifold->getContactBreakingThreshold() + resultOut->m_closestPointDistanceThreshold;
        reach = (radius + threshold) * 1.01f + 1e-3f;
        ready = true;
    }

    // Flattened (the tests inlined): it runs for every triangle near every kart every step.
    [[gnu::flatten]] void processTriangle(btVector3* corners, int partId, int triangleIndex) override {
        if (!ready) Ready();
        // Bullet's test finds a point of the triangle within the radius and the threshold of the centre or
        // nothing; a triangle clearly further off than that (a margin over float rounding) is skipped. A
        // triangle without area (not-a-number parts) is left to Bullet's test, which skips it.
        const btVector3 nearest = ClosestOnTriangle(centre, corners[0], corners[1], corners[2]);
        if ((centre - nearest).length2() > reach * reach) return;
        // Bullet's algorithm takes only triangles whose bounds meet the sphere's grown ones; the test above
        // turns away most triangles the bounds let through, so it goes first.
        if (!TestTriangleAgainstAabb2(corners, low, high)) return;
        SphereTriangleHit hit;
        if (!SphereTriangleContact(tested, radius, threshold, corners, hit)) return;
        // One shape for every triangle of the thread's tests, its corners and margin rewritten.
        thread_local btTriangleShape triangle(corners[0], corners[1], corners[2]);
        triangle.setMargin(margin);
        triangle.m_vertices1[0] = corners[0];
        triangle.m_vertices1[1] = corners[1];
        triangle.m_vertices1[2] = corners[2];
        const btTransform& meshPose = meshWrap->getWorldTransform();
        btCollisionObjectWrapper triangleWrap(meshWrap, &triangle, meshWrap->getCollisionObject(), meshPose, partId,
                                              triangleIndex);
        const bool meshFirst = resultOut->getBody0Internal() == meshWrap->getCollisionObject();
        const btCollisionObjectWrapper* saved = meshFirst ? resultOut->getBody0Wrap() : resultOut->getBody1Wrap();
        if (meshFirst) {
            resultOut->setBody0Wrap(&triangleWrap);
            resultOut->setShapeIdentifiersA(partId, triangleIndex);
        } else {
            resultOut->setBody1Wrap(&triangleWrap);
            resultOut->setShapeIdentifiersB(partId, triangleIndex);
        }
        // Into world space as Bullet's test hands its contact on.
        resultOut->addContactPoint(meshPose.getBasis() * hit.normal, meshPose * hit.point, hit.depth);
        if (meshFirst) resultOut->setBody0Wrap(saved);
        else resultOut->setBody1Wrap(saved);
    }
};

}  // namespace

SphereMeshAlgorithm::SphereMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1)
    : btActivatingCollisionAlgorithm(info, body0, body1) {
    // The manifold's first body is the sphere, as with Bullet's algorithm.
    const bool sphereFirst = IsSphere(body0);
    manifold_ = m_dispatcher->getNewManifold((sphereFirst ? body0 : body1)->getCollisionObject(),
                                             (sphereFirst ? body1 : body0)->getCollisionObject());
    m_dispatcher->clearManifold(manifold_);
}

SphereMeshAlgorithm::~SphereMeshAlgorithm() {
    if (!manifold_) return;
    m_dispatcher->clearManifold(manifold_);
    m_dispatcher->releaseManifold(manifold_);
}

bool SphereMeshAlgorithm::Handles(const btCollisionObjectWrapper* sphere, const btCollisionObjectWrapper* mesh) {
    const btCollisionShape* shape = mesh->getCollisionShape();
    return IsSphere(sphere) && shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE &&
           shape->getUserIndex() == GridMeshShape::kTag && mesh->getCollisionObject()->hasContactResponse();
}

void SphereMeshAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo&, btManifoldResult* resultOut) {
    const bool sphereFirst = IsSphere(body0);
    SphereTriangles triangles;
    triangles.sphereWrap = sphereFirst ? body0 : body1;
    triangles.meshWrap = sphereFirst ? body1 : body0;
    const auto* mesh = static_cast<const GridMeshShape*>(triangles.meshWrap->getCollisionShape());
    const auto* sphere = static_cast<const btSphereShape*>(triangles.sphereWrap->getCollisionShape());
    triangles.resultOut = resultOut;
    triangles.manifold = manifold_;
    resultOut->setPersistentManifold(manifold_);

    // The bounds Bullet's algorithm works out: the sphere's in the mesh's frame, grown by the margin.
    const btScalar triangleMargin = mesh->getMargin();
    // Only the centre of the sphere's pose in the mesh's frame counts; it is worked out as the product
    // of the two poses works out its origin, so the bounds are the same to the bit.
    triangles.centre =
        triangles.meshWrap->getWorldTransform().inverse()(triangles.sphereWrap->getWorldTransform().getOrigin());
    // A sphere's bounds are its centre give or take its radius (its margin), as btSphereShape::getAabb
    // makes them.
    const btScalar radius = sphere->getRadius();
    triangles.radius = radius;
    triangles.low = triangles.centre - btVector3(radius, radius, radius);
    triangles.high = triangles.centre + btVector3(radius, radius, radius);
    const btScalar extra = triangleMargin + resultOut->m_closestPointDistanceThreshold;
    triangles.low -= btVector3(extra, extra, extra);
    triangles.high += btVector3(extra, extra, extra);
    triangles.margin = triangleMargin;

    manifold_->setBodies(triangles.sphereWrap->getCollisionObject(), triangles.meshWrap->getCollisionObject());
    mesh->ProcessTrianglesUntil(&triangles, nullptr, triangles.low, triangles.high, &empty_);
    resultOut->refreshContactPoints();
}

}  // namespace engine
