#pragma once
// Ground surfaces: the kind of a ground object, and the particle look a kart gives each kind.
#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

enum class Terrains { Mud = 0, Sand = 1, Road = 2 };

// On ground objects (road, shoulders, terrain volumes).
class SurfaceType : public engine::Component {
public:
    // Designer fields
    Terrains surfaceType = Terrains::Road;

    void DeclareFields(engine::FieldSet& f) override { f("surfaceType", surfaceType); }
};

// Surface particle settings, one per kind, in CarAttributes.surfaces.
struct Terrain {
    Terrains surfaceType = Terrains::Road;
    glm::vec4 particleColor{1.0f};
    float emissionRate = 0.0f;  // particles per second

    void DeclareFields(engine::FieldSet& f) {
        f("surfaceType", surfaceType)("particleColor", particleColor)("emissionRate", emissionRate);
    }
};

}  // namespace tricircuit
