#pragma once
// A triangle mesh handed straight to Bullet's shapes in tests: float corners, 32-bit indices, one part.
#include <cstdint>
#include <vector>

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace engine {

struct BulletTestMesh {
    std::vector<float> positions;  // x, y, z of each vertex
    std::vector<std::uint32_t> indices;
    btTriangleIndexVertexArray vertices;

    // Gives the arrays to `vertices`; called once they are complete (they must not grow afterwards).
    void Finish() {
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
        part.m_numVertices = static_cast<int>(positions.size() / 3);
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(positions.data());
        part.m_vertexStride = 3 * sizeof(float);
        vertices.addIndexedMesh(part, PHY_INTEGER);
    }
};

}  // namespace engine
