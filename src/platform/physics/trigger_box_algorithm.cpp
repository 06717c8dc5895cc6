/*
 * Reduces a sphere and a box to at most one contact point per call. The sphere's centre is taken
 * into the box's frame, where the box is axis-aligned, and clamped to the inner box; what the
 * clamp removed gives the direction and the gap. Only the final normal and point go back to world
 * space, through AddPoint, which settles the body order.
 */
#include "platform/physics/trigger_box_algorithm.hpp"

#include <cmath>

namespace engine {
namespace {

bool IsSphere(const btCollisionObjectWrapper* w) {
    return w->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}

bool IsBox(const btCollisionObjectWrapper* w) { return w->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE; }

}  // namespace

// Order matters: a box passed first gives false, although processCollision accepts the bodies
// either way round.
bool TriggerBoxAlgorithm::Handles(const btCollisionObjectWrapper* sphere, const btCollisionObjectWrapper* box) {
    return IsSphere(sphere) && IsBox(box) &&
           (!sphere->getCollisionObject()->hasContactResponse() || !box->getCollisionObject()->hasContactResponse());
}

void TriggerBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo&, btManifoldResult* resultOut) {
    // Begin has already emptied the manifold, so returning early further down leaves the pair with
    // no contact.
    btPersistentManifold* manifold = Begin(resultOut);
    if (!manifold) return;
    const bool sphereFirst = IsSphere(body0);
    const btCollisionObjectWrapper* sphereWrap = sphereFirst ? body0 : body1;
    const btCollisionObjectWrapper* boxWrap = sphereFirst ? body1 : body0;
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const btScalar radius = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape())->getRadius();
    const btTransform& boxPose = boxWrap->getWorldTransform();
    // Bullet's box is an inner box grown by its margin in every direction (corners and edges rounded).
    const btVector3& inner = box->getHalfExtentsWithoutMargin();
    const btScalar margin = box->getMargin();
    const btVector3 centre = boxPose.invXform(sphereWrap->getWorldTransform().getOrigin());

    btVector3 nearest = centre;
    nearest.setMax(-inner);
    nearest.setMin(inner);
    btVector3 towardsSphere(0, 1, 0), onBox;
    btScalar gap = 0.0f;
    const btVector3 outside = centre - nearest;
    const btScalar outsideLength = outside.length();
    // Guards the division: a centre in or on the inner box has no outside direction. With inner
    // half extent 1, margin 0.04, radius 0.5 and centre x = 1.5, the gap is 0.5 - 0.04 - 0.5 =
    // -0.04.
    if (outsideLength > SIMD_EPSILON) {
        towardsSphere = outside / outsideLength;
        onBox = nearest + towardsSphere * margin;
        gap = outsideLength - margin - radius;
    } else {
        // Inside the inner box: out through the nearest face.
        int axis = 0;
        btScalar least = inner[0] - std::abs(centre[0]);
        for (int i = 1; i < 3; ++i)
            if (inner[i] - std::abs(centre[i]) < least) {
                least = inner[i] - std::abs(centre[i]);
                axis = i;
            }
        // A centre at exactly 0 leaves by the positive face, so the normal is never zero.
        const btScalar side = centre[axis] < 0.0f ? -1.0f : 1.0f;
        towardsSphere = btVector3(0, 0, 0);
        towardsSphere[axis] = side;
        onBox = centre;
        onBox[axis] = side * (inner[axis] + margin);
        gap = -least - margin - radius;
    }
    if (gap > manifold->getContactBreakingThreshold() + resultOut->m_closestPointDistanceThreshold) return;
    // The normal is only rotated, while the point is also moved by the box's origin.
    AddPoint(resultOut, sphereFirst, boxPose.getBasis() * towardsSphere, boxPose * onBox, gap);
}

}  // namespace engine
