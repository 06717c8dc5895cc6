#pragma once
// Generated geometry for physics tests and benchmarks: a finely triangulated flat ground, and an oval
// circuit (two straights, two bends, a banked bend, walls) with its centre line.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/geometry/mesh.hpp"

namespace tricircuit::testing {

// A flat square of side w at y = 0 made of cells x cells quads (2 triangles each), faces up.
inline engine::MeshPtr GridMesh(float w, int cells) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "grid";
    const float step = w / static_cast<float>(cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) mesh->positions.push_back({-w / 2 + x * step, 0.0f, -w / 2 + z * step});
    const auto at = [cells](int x, int z) { return static_cast<std::uint32_t>(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            mesh->indices.insert(mesh->indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    return mesh;
}

// An oval circuit whose bends all turn left: straights along +z (x = +radius) and -z
// (x = -radius), joined by half circles. The road is a strip of `columns` quads across, one row per
// metre; walls stand at the road's edges.
struct OvalTrack {
    float straight = 120.0f;  // m
    float radius = 40.0f;     // m, of the centre line in the bends
    float width = 14.0f;      // m
    float wallHeight = 1.5f;  // m
    int columns = 8;

    float length() const { return 2.0f * straight + 2.0f * 3.14159265f * radius; }

    // The centre line at distance s (m) from the start (the middle of the +z straight), with its
    // direction of travel.
    void CentreAt(float s, glm::vec3& position, glm::vec3& forward) const {
        const float pi = 3.14159265f;
        const float half = straight * 0.5f, bend = pi * radius;
        s = std::fmod(std::fmod(s, length()) + length(), length());
        if (s < half) {
            position = {radius, 0.0f, s};
            forward = {0, 0, 1};
        } else if (s < half + bend) {
            const float a = (s - half) / radius;  // 0..pi, around (0, 0, half)
            position = {radius * std::cos(a), 0.0f, half + radius * std::sin(a)};
            forward = {-std::sin(a), 0.0f, std::cos(a)};
        } else if (s < half + bend + straight) {
            position = {-radius, 0.0f, half - (s - half - bend)};
            forward = {0, 0, -1};
        } else if (s < half + 2.0f * bend + straight) {
            const float a = (s - half - bend - straight) / radius;
            position = {-radius * std::cos(a), 0.0f, -half - radius * std::sin(a)};
            forward = {std::sin(a), 0.0f, -std::cos(a)};
        } else {
            position = {radius, 0.0f, -half + (s - half - 2.0f * bend - straight)};
            forward = {0, 0, 1};
        }
    }

    engine::MeshPtr Road() const {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = "oval road";
        const int rows = static_cast<int>(length());
        for (int r = 0; r <= rows; ++r) {
            glm::vec3 p, f;
            CentreAt(static_cast<float>(r) * length() / static_cast<float>(rows), p, f);
            const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), f));
            for (int c = 0; c <= columns; ++c)
                mesh->positions.push_back(p + right * (width * (static_cast<float>(c) / columns - 0.5f)));
        }
        const auto at = [this](int r, int c) { return static_cast<std::uint32_t>(r * (columns + 1) + c); };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // Rows advance along the travel direction, columns to its right: these wind upwards.
                mesh->indices.insert(mesh->indices.end(), {at(r, c), at(r + 1, c), at(r, c + 1)});
                mesh->indices.insert(mesh->indices.end(), {at(r, c + 1), at(r + 1, c), at(r + 1, c + 1)});
            }
        return mesh;
    }

    // Both walls as one mesh of upright quads (seen from either side).
    engine::MeshPtr Walls() const {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = "oval walls";
        const int rows = static_cast<int>(length() / 2.0f);
        for (float side : {-1.0f, 1.0f}) {
            const auto base = static_cast<std::uint32_t>(mesh->positions.size());
            for (int r = 0; r <= rows; ++r) {
                glm::vec3 p, f;
                CentreAt(static_cast<float>(r) * length() / static_cast<float>(rows), p, f);
                const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), f));
                const glm::vec3 foot = p + right * (side * width * 0.5f);
                mesh->positions.push_back(foot - glm::vec3(0, 0.5f, 0));
                mesh->positions.push_back(foot + glm::vec3(0, wallHeight, 0));
            }
            for (int r = 0; r < rows; ++r) {
                const std::uint32_t a = base + 2 * r, b = a + 1, c = a + 2, d = a + 3;
                mesh->indices.insert(mesh->indices.end(), {a, b, c, c, b, d, a, c, b, c, d, b});
            }
        }
        return mesh;
    }
};

}  // namespace tricircuit::testing
