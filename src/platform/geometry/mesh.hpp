#pragma once
// Triangle geometry built from data or procedurally, shared by renderers and mesh colliders.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Mesh {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;      // one per position, or empty
    std::vector<glm::vec2> uvs;          // one per position, or empty
    std::vector<glm::vec4> colors;       // one per position, or empty
    std::vector<std::uint32_t> indices;  // three per triangle

    std::size_t triangleCount() const { return indices.size() / 3; }
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace engine
