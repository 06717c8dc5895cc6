#pragma once
// Hand-held shake for a virtual camera: smooth random offsets of position and aim, scaled by the
// amplitude gain and sped up by the frequency gain (both 0 for a steady camera). Game code writes the two
// gains (an obstacle hit shakes the chase camera for a moment); the virtual camera on the same object
// applies the offsets after it has placed itself.
#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace engine {

class CameraNoise : public Component {
public:
    // Designer fields
    float amplitudeGain = 0.0f;
    float frequencyGain = 0.0f;
    float positionAmplitude = 0.06f;  // m of offset per unit of amplitude gain
    float rotationAmplitude = 0.5f;   // degrees of aim offset per unit of amplitude gain
    float frequency = 1.5f;           // Hz of the wobble per unit of frequency gain

    // Run-time state
    glm::vec3 positionOffset{0.0f};  // m, in the camera's own axes
    glm::quat rotationOffset{1.0f, 0.0f, 0.0f, 0.0f};

    void Awake() override;
    // Advances the wobble by dt seconds and updates the two offsets.
    void Advance(float dt);

    void DeclareFields(FieldSet& f) override {
        f("amplitudeGain", amplitudeGain)("frequencyGain", frequencyGain)("positionAmplitude", positionAmplitude)(
            "rotationAmplitude", rotationAmplitude)("frequency", frequency);
    }

private:
    float phase_ = 0.0f;               // cycles
    std::array<float, 12> rates_{};    // per channel: relative speeds of two sines
    std::array<float, 12> offsets_{};  // per channel: their phases
};

}  // namespace engine
