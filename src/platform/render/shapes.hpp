#pragma once
// Procedural meshes: the primitives that karts, wheels, props and scenery are assembled from in prefabs.
// Every shape is centred on its origin unless said otherwise, with outward normals, texture coordinates in
// metres times uvScale and, where it helps, vertex colours (white otherwise).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/geometry/mesh.hpp"

namespace engine::shapes {

Mesh Box(glm::vec3 size, glm::vec2 uvScale = {1, 1});
// A box with its edges cut at 45 degrees by `bevel` metres: reads as rounded at low cost.
Mesh BeveledBox(glm::vec3 size, float bevel, glm::vec2 uvScale = {1, 1});
Mesh Plane(glm::vec2 size, int subdivisions, glm::vec2 uvScale = {1, 1});  // in XZ, facing +Y
Mesh Sphere(float radius, int segments);
Mesh Cylinder(float radius, float height, int segments);  // along Y, capped
Mesh Cone(float radius, float height, int segments);      // base at y = 0, tip at y = height
Mesh Capsule(float radius, float height, int segments);   // along Y, total height
// A profile of (radius, y) points turned about the Y axis: barrels, cacti, bottles, trophies.
Mesh Lathe(const std::vector<glm::vec2>& profile, int segments, glm::vec2 uvScale = {1, 1});
// A closed side profile of (z, y) points (clockwise seen from +X) pushed out `width` along X: kart bodies,
// ramps, signs. The profile should be star-shaped about its centroid so the caps fill.
Mesh Extrude(const std::vector<glm::vec2>& profile, float width, glm::vec2 uvScale = {1, 1});
// A wheel along X: a dark tyre with rounded shoulders and a light rim; radius and width in metres.
Mesh Wheel(float radius, float width, int segments, glm::vec4 tyreColor, glm::vec4 rimColor);
// A low-poly boulder: a subdivided icosahedron pushed in and out by `roughness` (0..1), flat shaded.
Mesh Rock(float radius, float roughness, std::uint32_t seed);

// Appends b to a (positions, normals, uvs, colours and indices), moved by the matrix.
void Append(Mesh& a, const Mesh& b, const glm::mat4& placement = glm::mat4(1.0f));

}  // namespace engine::shapes
