#pragma once
// An AI kart's driving values for one environment, picked when gameplay starts: its speed and its lane.
#include <glm/glm.hpp>

#include "game/enums.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

struct AIValues {
    Envir envirPreset = Envir::None;
    glm::vec3 waypointOffset{0.0f};  // m, becomes the route tracker's lane shift (only z is used)
    float accelerationSpeed = 0.0f;  // becomes the kart's accelaration
    float maxSpeed = 0.0f;           // m/s, becomes the kart's MaxSpeed

    void DeclareFields(engine::FieldSet& f) {
        f("envirPreset", envirPreset)("waypointOffset", waypointOffset)("accelerationSpeed", accelerationSpeed);
        f("maxSpeed", maxSpeed);
    }
};

}  // namespace tricircuit
