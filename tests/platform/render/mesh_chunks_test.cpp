#include "platform/render/mesh_chunks.hpp"

#include <algorithm>
#include <array>

#include <gtest/gtest.h>

namespace {

// A flat strip of quads along x (a road seen from above), `quads` long, with an upward bump in y.
void Strip(int quads, std::vector<glm::vec3>& positions, std::vector<std::uint32_t>& indices) {
    for (int i = 0; i <= quads; ++i) {
        const float x = static_cast<float>(i) * 2.0f, y = i % 7 == 0 ? 1.0f : 0.0f;
        positions.push_back({x, y, 0.0f});
        positions.push_back({x, y, 12.0f + static_cast<float>(i % 5)});
    }
    for (int i = 0; i < quads; ++i) {
        const auto a = static_cast<std::uint32_t>(i * 2);
        indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
}

std::vector<std::array<std::uint32_t, 3>> Triangles(const std::vector<std::uint32_t>& indices) {
    std::vector<std::array<std::uint32_t, 3>> t;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) t.push_back({indices[i], indices[i + 1], indices[i + 2]});
    std::sort(t.begin(), t.end());
    return t;
}

TEST(MeshChunksTest, ABigMeshSplitsIntoRangesThatHoldEveryTriangleOnceWithinTheirBounds) {
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;
    Strip(3000, positions, indices);
    const auto before = Triangles(indices);
    const std::vector<engine::MeshChunk> chunks = engine::SplitIntoChunks(positions, indices);
    ASSERT_GT(chunks.size(), 4u);
    // The same triangles, each wound as before, in ranges that follow one another.
    EXPECT_EQ(Triangles(indices), before);
    std::uint32_t next = 0;
    for (const engine::MeshChunk& c : chunks) {
        EXPECT_EQ(c.firstIndex, next);
        EXPECT_EQ(c.indexCount % 3, 0u);
        next += c.indexCount;
        for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
            const glm::vec3 p = positions[indices[i]];
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, c.boundsMin)) &&
                        glm::all(glm::lessThanEqual(p, c.boundsMax)));
        }
        // Cells along the strip: each chunk spans a part of it, not the whole.
        EXPECT_LT(c.boundsMax.x - c.boundsMin.x, 3000.0f);
    }
    EXPECT_EQ(next, indices.size());
}

TEST(MeshChunksTest, ASmallMeshIsDrawnWhole) {
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;
    Strip(static_cast<int>(engine::kChunkedTriangles / 2) - 1, positions, indices);
    const auto before = indices;
    EXPECT_TRUE(engine::SplitIntoChunks(positions, indices).empty());
    EXPECT_EQ(indices, before);
}

}  // namespace
