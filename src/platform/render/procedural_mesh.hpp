#pragma once
// Gives the MeshRenderer on its object a mesh built from a few numbers (shapes.hpp), so karts, wheels,
// props and scenery are assembled in prefabs. Identical shapes share one mesh.
//   shape: "box" (size), "beveledBox" (size, bevel), "plane" (size x and z, segments), "sphere" (radius),
//          "cylinder", "cone", "capsule" (radius, height), "lathe" (profile of radius and y), "extrude"
//          (profile of z and y, size x as width), "wheel" (radius, size x as width, color tyre,
//          secondaryColor rim), "rock" (radius, roughness, seed)
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/geometry/mesh.hpp"

namespace engine {

class ProceduralMesh : public Component {
public:
    // Designer fields
    std::string shape = "box";
    glm::vec3 size{1.0f};  // m
    float radius = 0.5f;   // m
    float height = 1.0f;   // m
    float bevel = 0.1f;    // m
    int segments = 16;
    std::vector<glm::vec2> profile;
    glm::vec2 uvScale{1.0f};  // texture repeats per metre
    glm::vec4 color{0.12f, 0.12f, 0.13f, 1.0f};
    glm::vec4 secondaryColor{0.85f, 0.85f, 0.88f, 1.0f};
    float roughness = 0.35f;  // 0..1
    int seed = 1;

    // The mesh these numbers describe (shared with every identical shape); an unknown shape logs an
    // error naming the object and gives a unit box.
    MeshPtr Build() const;

    void Prepare() override;  // builds the mesh at load, so that switching the object on allocates nothing
    void Awake() override;
    void DeclareFields(FieldSet& f) override {
        f("shape", shape)("size", size)("radius", radius)("height", height)("bevel", bevel)("segments", segments)(
            "profile", profile)("uvScale", uvScale)("color", color)("secondaryColor", secondaryColor)(
            "roughness", roughness)("seed", seed);
    }

private:
    MeshPtr prepared_;  // built by Prepare from the loaded fields
};

}  // namespace engine
