#pragma once
// A static triangle mesh for Bullet that finds the triangles near a small box or a short ray through a
// grid of cells over its ground plan (x and z of the mesh), instead of walking its bounding volume tree
// down from the root. A kart's sphere and its ground rays meet a handful of triangles of a track mesh
// that has tens of thousands, so the walk from the root was most of their cost.
//
// It reports exactly the triangles the tree walk reports, in the same order (the order of the tree's
// leaves), so contacts and ray hits come out the same to the bit: each cell lists the tree's leaves whose
// bounds reach into it, and a query keeps those whose quantized bounds the tree walk would accept.
// Queries wider than a few cells (a long slanted ray, a big box) walk the tree as before.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace engine {

class GridMeshShape : public btBvhTriangleMeshShape {
public:
    // The mesh (and its scaling) must stay alive and unchanged while the shape exists (as for Bullet's own
    // shape).
    explicit GridMeshShape(btStridingMeshInterface* mesh);
    // The shape's user index, telling it apart from Bullet's own meshes.
    static constexpr int kTag = 0x47524944;

    // A box of mesh space no triangle's bounds reach into (as the tree walk sees them): a query box inside
    // it has nothing to report. A pair of a kart's sphere and a mesh it is not near asks about nearly the
    // same place step after step and keeps one.
    struct EmptyBox {
        btVector3 low{0, 0, 0}, high{0, 0, 0};
        std::uint64_t shape = 0;  // the serial of the shape it was found in, 0: none
        int wait = 0;             // queries to let pass before looking for one again
    };

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;
    // As processAllTriangles, stopping as soon as `*done` turns true (a callback that has its answer).
    // Through the tree (queries the grid does not take) every triangle is still reported. With `empty`,
    // a query inside that box returns at once, and one that finds nothing may look for a new box there.
    void ProcessTrianglesUntil(btTriangleCallback* callback, const bool* done, const btVector3& aabbMin,
                               const btVector3& aabbMax, EmptyBox* empty = nullptr) const;
    // The triangles a ray from `from` to `to` (mesh space) may cross, as performRaycast reports them.
    void Raycast(btTriangleCallback* callback, const btVector3& from, const btVector3& to);
    // The nearest hit of a ray on the mesh, as Bullet's btTriangleRaycastCallback finds it with `flags`
    // over the triangles Raycast(callback, from, reach) reports: the fraction along the ray from `from`
    // to `to`, the normal it gives (mesh space) and the triangle. `reach` is a point of the ray that no
    // hit nearer than `nearest.fraction` lies beyond; only a hit nearer than that counts, and true means
    // `nearest` now holds one.
    struct RayHit {
        btScalar fraction = 1.0f;
        btVector3 normal{0, 0, 0};
        int part = 0, triangle = -1;
    };
    bool NearestRayHit(const btVector3& from, const btVector3& to, const btVector3& reach, unsigned flags,
                       RayHit& nearest);

    // The corners of triangle `index` as queries hand them to callbacks (a gridded mesh only).
    void Triangle(int index, btVector3* corners) const;

    // Whether the grid answers queries (a mesh of one part of 32-bit indices and float positions).
    bool gridded() const { return !cells_.empty(); }

private:
    struct CellRange {
        int x0, z0, x1, z1;
    };
    bool Inside(const EmptyBox& box, const btVector3& low, const btVector3& high) const {
        return box.shape == serial_ && low.x() >= box.low.x() && low.z() >= box.low.z() && high.x() <= box.high.x() &&
               high.z() <= box.high.z() && low.y() >= box.low.y() && high.y() <= box.high.y();
    }
    // After a query of [low, high] found nothing: `box` becomes the query grown by a margin when that
    // meets no leaf either and covers only a few cells; otherwise it is looked for again a few queries on.
    void FindEmptyBox(EmptyBox& box, const btVector3& low, const btVector3& high) const;
    // The cells a quantized mesh-space box covers, false when it covers too many to be worth listing.
    // Cells are counted in quantized units, so a leaf and a query whose quantized bounds meet share a
    // cell whatever the rounding.
    bool CellsOf(const unsigned short* low, const unsigned short* high, CellRange& range) const;
    struct Span {
        const int* begin;
        const int* end;
    };
    // The leaves (node indices, ascending, each once) of the cells in the range whose quantized bounds
    // meet the query's, as the tree walk tests them; cells whose leaves all lie above or below the
    // query's height range are passed over.
    Span Passing(const CellRange& range, const unsigned short* queryLow, const unsigned short* queryHigh) const;
    bool CellMisses(std::size_t cell, const unsigned short* queryLow, const unsigned short* queryHigh) const {
        return cells_[cell] == cells_[cell + 1] || cellHeights_[cell].low > queryHigh[1] ||
               cellHeights_[cell].high < queryLow[1];
    }
    // The leaves a ray from `from` to `to` may cross (by their quantized bounds); false when the grid
    // does not take the ray (the tree walk does).
    bool RayLeaves(const btVector3& from, const btVector3& to, Span& nodes) const;
    // A ray set up for testing a leaf's bounds as the tree walk does.
    struct RayBounds {
        btVector3 inverse;  // of the unit direction, zero parts made huge
        unsigned sign[3];
        btScalar length;
    };
    static RayBounds BoundsTest(const btVector3& from, const btVector3& to);
    bool Crosses(const RayBounds& ray, const btVector3& from, const btQuantizedBvhNode& node) const;
    // Hands the leaves' triangles to the callback (for a ray only those whose bounds it crosses), until
    // `*done` turns true.
    void Report(btTriangleCallback* callback, Span nodes, const btVector3* rayFrom, const btVector3* rayInverse,
                const unsigned* raySign, btScalar rayLength, const bool* done) const;

    btOptimizedBvh* bvh_ = nullptr;
    std::uint64_t serial_ = 0;  // tells this shape's empty boxes from those of a shape made at its address
    // Per ground-plan axis (x, z): the quantized corner the cells start at and the cells per quantized
    // unit, in 1/65536.
    int origin_[2] = {0, 0}, scale_[2] = {1, 1};
    int columns_ = 0, rows_ = 0;
    std::vector<std::uint32_t> cells_;  // columns_ * rows_ + 1 offsets into leaves_
    // A leaf in a cell's list: the tree node's quantized bounds beside its index, so a query tests the
    // cell's leaves without reaching into the tree. The upper bounds are kept complemented (65535 -
    // high): a leaf then misses a query where any of its six parts is above the query's (Meets).
    struct Leaf {
        unsigned short low[3], flippedHigh[3];
        int node;
    };
    std::vector<Leaf> leaves_;  // cell by cell, ascending by node in each
    struct HeightRange {
        unsigned short low, high;
    };
    std::vector<HeightRange> cellHeights_;  // per cell, the quantized height range its leaves span
    mutable std::vector<int> passing_;      // the leaves a query meets: room for the most 16 cells hold
    // The mesh's arrays, read once (the mesh must not change while the shape exists).
    const unsigned char* vertexBase_ = nullptr;
    const unsigned char* indexBase_ = nullptr;
    int vertexStride_ = 0, indexStride_ = 0;
    bool unitScale_ = false;  // the mesh's scaling is one on every axis
};

}  // namespace engine
