/*
 * Checks RayMeetsTriangle against Bullet's own triangle ray callback, which serves as the
 * reference, so no expected results are written down. Both tests hand a ray, flags, a triangle and
 * a nearest fraction to ExpectBulletsAnswer, which runs the two implementations and compares hit,
 * fraction and normal. One test uses a table of named edge cases, the other 20000 generated rays
 * aimed close to their triangles.
 */
#include "platform/physics/ray_triangle.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace engine {
namespace {

// Bullet's own triangle test, recording what it reports.
struct BulletsTest : btTriangleRaycastCallback {
    // The base class starts with a hit fraction of 1; overwriting it makes Bullet ignore triangles
    // no nearer than a hit found earlier.
    BulletsTest(const btVector3& from, const btVector3& to, unsigned flags, btScalar nearest)
        : btTriangleRaycastCallback(from, to, flags) {
        m_hitFraction = nearest;
    }
    // Bullet calls this only for an accepted hit and stores the returned value as its new nearest
    // fraction, so hit stays false on a miss.
    btScalar reportHit(const btVector3& n, btScalar f, int, int) override {
        hit = true;
        normal = n;
        fraction = f;
        return f;
    }
    bool hit = false;
    btVector3 normal{0, 0, 0};
    btScalar fraction = 0;
};

// Stricter than ==, which takes 0 and -0 as equal; here they differ, so a normal with a wrongly
// signed zero is caught.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Our test and Bullet's give the same answer, the fraction and normal to the bit.
void ExpectBulletsAnswer(const btVector3& from, const btVector3& to, unsigned flags, btVector3* corners,
                         btScalar nearest, const char* what) {
    BulletsTest bullet(from, to, flags, nearest);
    bullet.processTriangle(corners, 0, 0);
    // No real hit yields a fraction of -1 or a normal of (9, 9, 9), so a hit that leaves either
    // output unwritten fails the comparison below.
    btScalar fraction = -1;
    btVector3 normal(9, 9, 9);
    const bool hit = RayMeetsTriangle(from, to, flags, corners, nearest, fraction, normal);
    // A failed ASSERT leaves only this helper; the caller's loop goes on to its next ray.
    ASSERT_EQ(hit, bullet.hit) << what;
    // On a miss the outputs are not compared, so RayMeetsTriangle may leave anything in them.
    if (!hit) return;
    EXPECT_TRUE(SameBits(fraction, bullet.fraction)) << what << ": " << fraction << " vs " << bullet.fraction;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(SameBits(normal[i], bullet.normal[i])) << what << " normal " << i;
}

TEST(RayTriangleTest, AnswersAsBulletsTriangleRayTestOnATableOfRays) {
    // A ground triangle, faces up, corners at (0,0,0), (0,0,4), (4,0,0).
    btVector3 ground[3] = {btVector3(0, 0, 0), btVector3(0, 0, 4), btVector3(4, 0, 0)};
    btVector3 slanted[3] = {btVector3(-1, 0.3f, -1), btVector3(2, 1.7f, 5), btVector3(6, -0.4f, 0.5f)};
    // The corners lie on one line, so the cross product of the edges is zero and there is no plane
    // to cross.
    btVector3 degenerate[3] = {btVector3(0, 0, 0), btVector3(1, 0, 1), btVector3(2, 0, 2)};
    const unsigned backfaces = btTriangleRaycastCallback::kF_FilterBackfaces;
    const unsigned unflipped = btTriangleRaycastCallback::kF_KeepUnflippedNormal;
    struct Case {
        const char* what;
        btVector3 from, to;
        btVector3* triangle;
        unsigned flags;
        // Upper limit a hit must stay below. The vertical ray from y = 1 to y = -1 meets the
        // ground at 0.5: a limit of 0.5 refuses it, 0.5001 lets it through.
        btScalar nearest;
    };
    const Case cases[] = {
        {"straight down inside", {1, 1, 1}, {1, -1, 1}, ground, 0, 1},
        {"straight up from below (flipped normal)", {1, -1, 1}, {1, 1, 1}, ground, 0, 1},
        {"from below, normal kept unflipped", {1, -1, 1}, {1, 1, 1}, ground, unflipped, 1},
        {"from below, back faces filtered", {1, -1, 1}, {1, 1, 1}, ground, backfaces, 1},
        {"from above, back faces filtered", {1, 1, 1}, {1, -1, 1}, ground, backfaces, 1},
        {"on the shared edge x = z", {2, 1, 2}, {2, -1, 2}, ground, 0, 1},
        {"just past the long edge (within the tolerance)",
         {2.00005f, 1, 2.00005f},
         {2.00005f, -1, 2.00005f},
         ground,
         0,
         1},
        {"well past the long edge", {2.1f, 1, 2.1f}, {2.1f, -1, 2.1f}, ground, 0, 1},
        {"through a corner", {0, 1, 0}, {0, -1, 0}, ground, 0, 1},
        {"beside the triangle", {-0.5f, 1, 1}, {-0.5f, -1, 1}, ground, 0, 1},
        {"ending on the plane", {1, 1, 1}, {1, 0, 1}, ground, 0, 1},
        {"starting on the plane", {1, 0, 1}, {1, -1, 1}, ground, 0, 1},
        {"above, not reaching", {1, 2, 1}, {1, 0.5f, 1}, ground, 0, 1},
        {"parallel to the plane", {-1, 0, 1}, {5, 0, 1}, ground, 0, 1},
        {"a nearer hit already found", {1, 1, 1}, {1, -1, 1}, ground, 0, 0.5f},
        {"a farther hit already found", {1, 1, 1}, {1, -1, 1}, ground, 0, 0.5001f},
        {"slanted ray, slanted triangle", {1, 5, 1}, {2.5f, -3, 2}, slanted, 0, 1},
        {"long ray, slanted triangle", {-50, 40, -30}, {60, -40, 40}, slanted, 0, 1},
        {"degenerate triangle", {1, 1, 1}, {1, -1, 1}, degenerate, 0, 1},
    };
    for (const Case& c : cases) ExpectBulletsAnswer(c.from, c.to, c.flags, c.triangle, c.nearest, c.what);
}

// Many random rays through random triangles, and rays aimed at corners and edges where the tolerance
// decides.
TEST(RayTriangleTest, AnswersAsBulletsTriangleRayTestOnRandomRaysAndTriangles) {
    // The fixed seed repeats the same rays on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-20.0f, 20.0f), unit(0.0f, 1.0f), nudge(-1e-3f, 1e-3f);
    int hits = 0;
    for (int i = 0; i < 20000; ++i) {
        btVector3 t[3];
        // Heights are squeezed to -4..4 against -20..20 sideways, which keeps most triangles flat
        // enough for steep rays to meet.
        for (btVector3& corner : t) corner = btVector3(place(random), place(random) * 0.2f, place(random));
        // A point of the triangle (inside, on an edge, or at a corner), moved a hair.
        float u = unit(random), v = unit(random);
        // Folds the unit square onto the triangle: u = 0.8, v = 0.7 lies outside and becomes 0.2,
        // 0.3.
        if (u + v > 1) u = 1 - u, v = 1 - v;
        // Of every four rays, one aims at the edge from t[0] to t[1] and one at the corner t[1];
        // the other two keep their inner point.
        if (i % 4 == 1) v = 0;
        if (i % 4 == 2) u = 1, v = 0;
        const btVector3 aim = t[0] + (t[1] - t[0]) * u + (t[2] - t[0]) * v + btVector3(nudge(random), 0, nudge(random));
        const btVector3 tilt(place(random) * 0.05f, 1.0f, place(random) * 0.05f);
        // The ray starts 1 to 2 tilts above the aim and ends 1 to 2 below it, so it passes the aim
        // between a third and two thirds of its length.
        const btVector3 from = aim + tilt * (1.0f + unit(random)), to = aim - tilt * (1.0f + unit(random));
        // Cycles through no flag, back-face filtering and the unflipped normal. As 3 and 4 share
        // no factor, every kind of aim meets every flag.
        const unsigned flags = static_cast<unsigned>(i % 3);
        // Every fifth ray gets a random limit, which can fall before the crossing and so also
        // tests the refusal of farther hits.
        ExpectBulletsAnswer(from, to, flags, t, i % 5 == 0 ? unit(random) : 1.0f, "random");
        btScalar f;
        btVector3 n;
        // Counted with the limit back at 1, so the total does not depend on the random limits
        // above.
        hits += RayMeetsTriangle(from, to, flags, t, 1.0f, f, n) ? 1 : 0;
    }
    // Two tests that always miss would agree as well; this makes sure that fractions and normals
    // were really compared.
    EXPECT_GT(hits, 5000) << "the rays meet triangles, not only miss them";
}

}  // namespace
}  // namespace engine
