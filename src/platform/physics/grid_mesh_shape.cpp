#include "platform/physics/grid_mesh_shape.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <LinearMath/btAabbUtil2.h>

#include "platform/physics/ray_triangle.hpp"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

constexpr int kMostCellsPerQuery = 16;  // wider queries walk the tree
constexpr float kSmallestCell = 1.0f;   // m
constexpr int kMostCellsPerSide = 1024;
constexpr std::size_t kMostEntriesPerLeaf = 6;
// An empty box reaches this far (m) past the query that found nothing, over no more than these cells,
// and after one was not found, this many queries pass before the next try.
constexpr btScalar kEmptyMargin = 1.5f;
constexpr int kMostCellsPerEmptyBox = 9;
constexpr int kEmptyBoxWait = 8;

std::atomic<std::uint64_t> shapesMade{0};

// The tree's nodes in use: the root's subtree (a lone leaf when the mesh has one triangle).
int UsedNodes(btQuantizedBvh& bvh) {
    const auto& nodes = bvh.getQuantizedNodeArray();
    if (nodes.size() == 0) return 0;
    return nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
}

unsigned short Flip(unsigned short bound) { return static_cast<unsigned short>(0xffff - bound); }

// Whether a cell's leaf meets a query given as its upper bounds and its complemented lower bounds (two
// parts of 65535 after them): no part of the leaf's is above the query's.
bool Meets(const void* leaf, const unsigned short* query) {
#if defined(__SSE2__)
    const __m128i above = _mm_subs_epu16(_mm_loadu_si128(static_cast<const __m128i*>(leaf)),
                                         _mm_load_si128(reinterpret_cast<const __m128i*>(query)));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(above, _mm_setzero_si128())) == 0xffff;
#else
    const auto* bounds = static_cast<const unsigned short*>(leaf);
    bool meets = true;
    for (int i = 0; i < 6; ++i) meets &= bounds[i] <= query[i];
    return meets;
#endif
}

// Whether the mesh is the one layout the grid reads (one part, 32-bit indices, float positions), and
// where its arrays are.
bool Readable(btStridingMeshInterface* mesh, const unsigned char*& vertices, int& vertexStride,
              const unsigned char*& indices, int& indexStride) {
    if (!mesh || mesh->getNumSubParts() != 1) return false;
    int vertexCount = 0, faces = 0;
    PHY_ScalarType vertexType{}, indexType{};
    mesh->getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices, indexStride,
                                           faces, indexType, 0);
    mesh->unLockReadOnlyVertexBase(0);
    return vertexType == PHY_FLOAT && indexType == PHY_INTEGER;
}

}  // namespace

GridMeshShape::GridMeshShape(btStridingMeshInterface* mesh) : btBvhTriangleMeshShape(mesh, true) {
    setUserIndex(kTag);
    serial_ = ++shapesMade;
    bvh_ = getOptimizedBvh();
    unitScale_ = mesh && mesh->getScaling() == btVector3(1, 1, 1);
    if (!bvh_ || !bvh_->isQuantized() || !Readable(mesh, vertexBase_, vertexStride_, indexBase_, indexStride_)) return;
    btQuantizedBvh& bvh = *bvh_;
    const auto& nodes = bvh.getQuantizedNodeArray();
    const int used = UsedNodes(bvh);
    if (used <= 0) return;
    const btVector3 low = bvh.unQuantize(nodes[0].m_quantizedAabbMin);
    const btVector3 high = bvh.unQuantize(nodes[0].m_quantizedAabbMax);
    int leafCount = 0;
    for (int i = 0; i < used; ++i) leafCount += nodes[i].isLeafNode() ? 1 : 0;
    const float width = std::max(high.x() - low.x(), 1e-3f), depth = std::max(high.z() - low.z(), 1e-3f);
    // Cells about as wide as a typical triangle, none narrower than a kart's reach; wider while the
    // lists would hold more than a few entries per leaf (a mesh of long thin triangles).
    std::vector<float> extents;
    extents.reserve(static_cast<std::size_t>(leafCount));
    for (int i = 0; i < used; ++i) {
        if (!nodes[i].isLeafNode()) continue;
        const btVector3 a = bvh.unQuantize(nodes[i].m_quantizedAabbMin),
                        b = bvh.unQuantize(nodes[i].m_quantizedAabbMax);
        extents.push_back(std::max(b.x() - a.x(), b.z() - a.z()));
    }
    std::nth_element(extents.begin(), extents.begin() + static_cast<std::ptrdiff_t>(extents.size() / 2), extents.end());
    float cellSize =
        std::max({kSmallestCell, extents[extents.size() / 2], width / kMostCellsPerSide, depth / kMostCellsPerSide});
    // Quantized units per metre along x and z.
    const unsigned short zero[3] = {0, 0, 0}, most[3] = {0xfffe, 0xfffe, 0xfffe};
    const btVector3 span = bvh.unQuantize(most) - bvh.unQuantize(zero);
    const float perMetre[2] = {0xfffe / std::max(span.x(), 1e-6f), 0xfffe / std::max(span.z(), 1e-6f)};
    const unsigned short* rootLow = nodes[0].m_quantizedAabbMin;
    const unsigned short* rootHigh = nodes[0].m_quantizedAabbMax;
    origin_[0] = rootLow[0];
    origin_[1] = rootLow[2];
    for (;;) {
        for (int k = 0; k < 2; ++k)
            scale_[k] = std::max(1, static_cast<int>(65536.0f / std::max(cellSize * perMetre[k], 1.0f)));
        columns_ = rows_ = kMostCellsPerSide;
        CellRange whole{};
        CellsOf(rootLow, rootHigh, whole);
        columns_ = whole.x1 + 1;
        rows_ = whole.z1 + 1;
        std::size_t entries = 0;
        for (int i = 0; i < used; ++i) {
            if (!nodes[i].isLeafNode()) continue;
            CellRange r{};
            CellsOf(nodes[i].m_quantizedAabbMin, nodes[i].m_quantizedAabbMax, r);
            entries += static_cast<std::size_t>((r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1));
        }
        if (entries <= kMostEntriesPerLeaf * static_cast<std::size_t>(leafCount)) break;
        cellSize *= 1.5f;
    }

    // Two passes over the leaves: count per cell, then fill; leaves go in in tree order, so every cell
    // lists them ascending.
    std::vector<CellRange> spans;
    spans.reserve(static_cast<std::size_t>(leafCount));
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
    for (int i = 0; i < used; ++i) {
        if (!nodes[i].isLeafNode()) continue;
        CellRange r{};
        CellsOf(nodes[i].m_quantizedAabbMin, nodes[i].m_quantizedAabbMax, r);
        spans.push_back(r);
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) ++counts[static_cast<std::size_t>(z * columns_ + x) + 1];
    }
    for (std::size_t c = 1; c < counts.size(); ++c) counts[c] += counts[c - 1];
    leaves_.resize(counts.back());
    std::vector<std::uint32_t> fill(counts.begin(), counts.end() - 1);
    cellHeights_.assign(static_cast<std::size_t>(columns_ * rows_), HeightRange{0xffff, 0});
    std::size_t leaf = 0;
    for (int i = 0; i < used; ++i) {
        if (!nodes[i].isLeafNode()) continue;
        const CellRange& r = spans[leaf++];
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) {
                const auto c = static_cast<std::size_t>(z * columns_ + x);
                const btQuantizedBvhNode& n = nodes[i];
                leaves_[fill[c]++] = {
                    {n.m_quantizedAabbMin[0], n.m_quantizedAabbMin[1], n.m_quantizedAabbMin[2]},
                    {Flip(n.m_quantizedAabbMax[0]), Flip(n.m_quantizedAabbMax[1]), Flip(n.m_quantizedAabbMax[2])},
                    i};
                HeightRange& h = cellHeights_[c];
                h.low = std::min(h.low, nodes[i].m_quantizedAabbMin[1]);
                h.high = std::max(h.high, nodes[i].m_quantizedAabbMax[1]);
            }
    }
    cells_ = std::move(counts);
    std::uint32_t mostInACell = 0;
    for (std::size_t c = 0; c + 1 < cells_.size(); ++c) mostInACell = std::max(mostInACell, cells_[c + 1] - cells_[c]);
    passing_.resize(static_cast<std::size_t>(mostInACell) * kMostCellsPerQuery + 1);
}

bool GridMeshShape::CellsOf(const unsigned short* low, const unsigned short* high, CellRange& range) const {
    // Counted from the grid's corner, clamped at both ends.
    const auto cell = [this](unsigned short q, int k, int count) {
        const std::int64_t at = (static_cast<std::int64_t>(q) - origin_[k]) * scale_[k] >> 16;
        return static_cast<int>(std::clamp<std::int64_t>(at, 0, count - 1));
    };
    range = {cell(low[0], 0, columns_), cell(low[2], 1, rows_), cell(high[0], 0, columns_), cell(high[2], 1, rows_)};
    return (range.x1 - range.x0 + 1) * (range.z1 - range.z0 + 1) <= kMostCellsPerQuery;
}

GridMeshShape::Span GridMeshShape::Passing(const CellRange& range, const unsigned short* queryLow,
                                           const unsigned short* queryHigh) const {
    static_assert(sizeof(Leaf) == 16, "a leaf is read as 8 parts of 16 bits");
    alignas(16) const unsigned short query[8] = {queryHigh[0],      queryHigh[1],      queryHigh[2], Flip(queryLow[0]),
                                                 Flip(queryLow[1]), Flip(queryLow[2]), 0xffff,       0xffff};
    int* const first = passing_.data();
    int* last = first;
    int cellsMet = 0;
    for (int z = range.z0; z <= range.z1; ++z)
        for (int x = range.x0; x <= range.x1; ++x) {
            const auto c = static_cast<std::size_t>(z * columns_ + x);
            if (CellMisses(c, queryLow, queryHigh)) continue;
            ++cellsMet;
            for (const Leaf *leaf = leaves_.data() + cells_[c], *end = leaves_.data() + cells_[c + 1]; leaf != end;
                 ++leaf)
                if (Meets(leaf, query)) *last++ = leaf->node;
        }
    // One cell's list is in order already; leaves of several may come twice and out of order (a handful:
    // an insertion sort that drops a leaf it already holds).
    if (cellsMet > 1 && last - first > 1) {
        int* sortedEnd = first + 1;  // [first, sortedEnd) ascending, each once
        for (const int* at = first + 1; at != last; ++at) {
            const int node = *at;
            int* to = sortedEnd;
            for (; to != first && to[-1] > node; --to) {
            }
            if (to != first && to[-1] == node) continue;
            for (int* move = sortedEnd; move != to; --move) *move = move[-1];
            *to = node;
            ++sortedEnd;
        }
        last = sortedEnd;
    }
    return {first, last};
}

void GridMeshShape::Triangle(int index, btVector3* corners) const {
    const auto* at = reinterpret_cast<const unsigned*>(indexBase_ + index * indexStride_);
    const auto corner = [this, at](int j) {
        return reinterpret_cast<const float*>(vertexBase_ + static_cast<int>(at[j]) * vertexStride_);
    };
    if (unitScale_) {
        // Scaled by one, as the mesh's other queries do it, is the same to the bit.
        for (int j = 2; j >= 0; --j) {
            const float* p = corner(j);
            corners[j] = btVector3(p[0], p[1], p[2]);
        }
        return;
    }
    const btVector3& scaling = m_meshInterface->getScaling();
    for (int j = 2; j >= 0; --j) {
        const float* p = corner(j);
        corners[j] = btVector3(p[0] * scaling.getX(), p[1] * scaling.getY(), p[2] * scaling.getZ());
    }
}

void GridMeshShape::Report(btTriangleCallback* callback, Span nodes, const btVector3* rayFrom,
                           const btVector3* rayInverse, const unsigned* raySign, btScalar rayLength,
                           const bool* done) const {
    const btQuantizedBvh& bvh = *bvh_;
    const auto& tree = bvh_->getQuantizedNodeArray();
    btVector3 triangle[3];
    for (const int* at = nodes.begin; at != nodes.end; ++at) {
        const btQuantizedBvhNode& node = tree[*at];
        if (rayFrom) {
            const btVector3 bounds[2] = {bvh.unQuantize(node.m_quantizedAabbMin),
                                         bvh.unQuantize(node.m_quantizedAabbMax)};
            btScalar param = 1.0f;
            if (!btRayAabb2(*rayFrom, *rayInverse, raySign, bounds, param, 0.0f, rayLength)) continue;
        }
        const int triangleIndex = node.getTriangleIndex();
        Triangle(triangleIndex, triangle);
        callback->processTriangle(triangle, node.getPartId(), triangleIndex);
        if (done && *done) break;
    }
}

void GridMeshShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                        const btVector3& aabbMax) const {
    ProcessTrianglesUntil(callback, nullptr, aabbMin, aabbMax);
}

// Flattened (the grid's steps inlined): a pair of a kart's sphere and a mesh asks every step.
[[gnu::flatten]] void GridMeshShape::ProcessTrianglesUntil(btTriangleCallback* callback, const bool* done,
                                                           const btVector3& aabbMin, const btVector3& aabbMax,
                                                           EmptyBox* empty) const {
    if (!gridded()) {
        btBvhTriangleMeshShape::processAllTriangles(callback, aabbMin, aabbMax);
        return;
    }
    if (empty && Inside(*empty, aabbMin, aabbMax)) return;
    unsigned short low[3], high[3];
    bvh_->quantizeWithClamp(low, aabbMin, 0);
    bvh_->quantizeWithClamp(high, aabbMax, 1);
    CellRange range{};
    if (!CellsOf(low, high, range)) {
        btBvhTriangleMeshShape::processAllTriangles(callback, aabbMin, aabbMax);
        return;
    }
    const Span nodes = Passing(range, low, high);
    if (nodes.begin == nodes.end) {
        if (empty) FindEmptyBox(*empty, aabbMin, aabbMax);
        return;
    }
    Report(callback, nodes, nullptr, nullptr, nullptr, 0.0f, done);
}

void GridMeshShape::FindEmptyBox(EmptyBox& box, const btVector3& low, const btVector3& high) const {
    box.shape = 0;
    if (box.wait > 0) {
        --box.wait;
        return;
    }
    box.wait = kEmptyBoxWait;
    // Quantizing keeps order (a box inside another quantizes inside it), and every leaf that meets a
    // quantized box is listed in one of its cells: no query inside a box whose quantized form meets no
    // leaf finds anything.
    const btVector3 margin(kEmptyMargin, kEmptyMargin, kEmptyMargin);
    const btVector3 grownLow = low - margin, grownHigh = high + margin;
    unsigned short boxLow[3], boxHigh[3];
    bvh_->quantizeWithClamp(boxLow, grownLow, 0);
    bvh_->quantizeWithClamp(boxHigh, grownHigh, 1);
    CellRange range{};
    CellsOf(boxLow, boxHigh, range);
    if ((range.x1 - range.x0 + 1) * (range.z1 - range.z0 + 1) > kMostCellsPerEmptyBox) return;
    alignas(16) const unsigned short query[8] = {boxHigh[0],      boxHigh[1],      boxHigh[2], Flip(boxLow[0]),
                                                 Flip(boxLow[1]), Flip(boxLow[2]), 0xffff,     0xffff};
    for (int z = range.z0; z <= range.z1; ++z)
        for (int x = range.x0; x <= range.x1; ++x) {
            const auto c = static_cast<std::size_t>(z * columns_ + x);
            if (CellMisses(c, boxLow, boxHigh)) continue;
            for (const Leaf *leaf = leaves_.data() + cells_[c], *end = leaves_.data() + cells_[c + 1]; leaf != end;
                 ++leaf)
                if (Meets(leaf, query)) return;
        }
    box.low = grownLow;
    box.high = grownHigh;
    box.shape = serial_;
    box.wait = 0;
}

bool GridMeshShape::RayLeaves(const btVector3& from, const btVector3& to, Span& nodes) const {
    if (!gridded()) return false;
    btVector3 rayLow = from, rayHigh = from;
    rayLow.setMin(to);
    rayHigh.setMax(to);
    unsigned short low[3], high[3];
    bvh_->quantizeWithClamp(low, rayLow, 0);
    bvh_->quantizeWithClamp(high, rayHigh, 1);
    CellRange range{};
    if (!CellsOf(low, high, range)) return false;
    // A ray in one cell (a short ground ray) that passes over or under all of its leaves: nothing.
    if (range.x0 == range.x1 && range.z0 == range.z1 &&
        CellMisses(static_cast<std::size_t>(range.z0 * columns_ + range.x0), low, high)) {
        nodes = {nullptr, nullptr};
        return true;
    }
    nodes = Passing(range, low, high);
    return true;
}

GridMeshShape::RayBounds GridMeshShape::BoundsTest(const btVector3& from, const btVector3& to) {
    // The tree walk's own ray set-up: a unit direction, its inverse (zero parts made huge) and the
    // ray's length.
    RayBounds ray;
    btVector3 direction = to - from;
    direction.safeNormalize();
    ray.length = direction.dot(to - from);
    for (int i = 0; i < 3; ++i)
        direction[i] = direction[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[i];
    ray.inverse = direction;
    for (int i = 0; i < 3; ++i) ray.sign[i] = direction[i] < 0.0f;
    return ray;
}

bool GridMeshShape::Crosses(const RayBounds& ray, const btVector3& from, const btQuantizedBvhNode& node) const {
    const btVector3 bounds[2] = {bvh_->unQuantize(node.m_quantizedAabbMin), bvh_->unQuantize(node.m_quantizedAabbMax)};
    btScalar param = 1.0f;
    return btRayAabb2(from, ray.inverse, ray.sign, bounds, param, 0.0f, ray.length);
}

void GridMeshShape::Raycast(btTriangleCallback* callback, const btVector3& from, const btVector3& to) {
    Span nodes{};
    if (!RayLeaves(from, to, nodes)) {
        performRaycast(callback, from, to);
        return;
    }
    if (nodes.begin == nodes.end) return;
    const RayBounds ray = BoundsTest(from, to);
    Report(callback, nodes, &from, &ray.inverse, ray.sign, ray.length, nullptr);
}

bool GridMeshShape::NearestRayHit(const btVector3& from, const btVector3& to, const btVector3& reach, unsigned flags,
                                  RayHit& nearest) {
    Span nodes{};
    if (!RayLeaves(from, reach, nodes)) {
        // Through the tree, with Bullet's own triangle test.
        struct Nearest : btTriangleRaycastCallback {
            Nearest(const btVector3& from, const btVector3& to, unsigned flags, RayHit& hit)
                : btTriangleRaycastCallback(from, to, flags), hit(hit) {
                m_hitFraction = hit.fraction;
            }
            btScalar reportHit(const btVector3& normal, btScalar fraction, int part, int triangle) override {
                hit = {fraction, normal, part, triangle};
                found = true;
                return fraction;
            }
            RayHit& hit;
            bool found = false;
        } callback(from, to, flags, nearest);
        performRaycast(&callback, from, reach);
        return callback.found;
    }
    if (nodes.begin == nodes.end) return false;
    const RayBounds bounds = BoundsTest(from, reach);
    const auto& tree = bvh_->getQuantizedNodeArray();
    btVector3 triangle[3], normal;
    btScalar fraction = 0.0f;
    bool found = false;
    for (const int* at = nodes.begin; at != nodes.end; ++at) {
        const btQuantizedBvhNode& node = tree[*at];
        if (!Crosses(bounds, from, node)) continue;
        const int triangleIndex = node.getTriangleIndex();
        Triangle(triangleIndex, triangle);
        if (!RayMeetsTriangle(from, to, flags, triangle, nearest.fraction, fraction, normal)) continue;
        nearest = {fraction, normal, node.getPartId(), triangleIndex};
        found = true;
    }
    return found;
}

}  // namespace engine
