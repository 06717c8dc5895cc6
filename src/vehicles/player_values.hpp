#pragma once
// The player's kart's driving values for one environment, picked when gameplay starts.
#include "game/enums.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

struct PlayerValues {
    Envir envirPreset = Envir::None;
    float accelerationSpeed = 0.0f;  // becomes the kart's accelaration
    float maxSpeed = 0.0f;           // m/s, becomes the kart's MaxSpeed

    void DeclareFields(engine::FieldSet& f) {
        f("envirPreset", envirPreset)("accelerationSpeed", accelerationSpeed)("maxSpeed", maxSpeed);
    }
};

}  // namespace tricircuit
