/*
 * Builds a smooth wobble from pairs of sines: Awake draws a random speed and phase for each sine,
 * and Advance moves one shared phase on and mixes the pairs into a position and a rotation offset.
 * Channel c uses entries 2c and 2c + 1 of both arrays.
 */
#include "platform/render/camera_noise.hpp"

#include <cmath>

#include "platform/base/random.hpp"

namespace engine {

void CameraNoise::Awake() {
    for (std::size_t i = 0; i < rates_.size(); ++i) {
        rates_[i] = Random::EffectRange(0.6f, 1.7f);
        offsets_[i] = Random::EffectRange(0.0f, 1.0f);
    }
}

void CameraNoise::Advance(float dt) {
    phase_ += dt * frequency * frequencyGain;
    if (phase_ > 1000.0f) phase_ -= 1000.0f;  // keeps float precision; the sines barely notice the jump
    auto channel = [this](int c) {
        const float tau = 6.2831853f;
        const float a = std::sin(tau * (phase_ * rates_[2 * c] + offsets_[2 * c]));
        const float b = std::sin(tau * (phase_ * rates_[2 * c + 1] * 2.3f + offsets_[2 * c + 1]));
        // The weights add up to 1, so a channel stays within -1 to 1 and the amplitudes bound the
        // offset on each axis.
        return 0.7f * a + 0.3f * b;
    };
    const float gain = amplitudeGain;
    positionOffset = glm::vec3(channel(0), channel(1), channel(2)) * positionAmplitude * gain;
    const glm::vec3 euler = glm::vec3(channel(3), channel(4), channel(5)) * glm::radians(rotationAmplitude) * gain;
    rotationOffset = glm::quat(euler);
}

}  // namespace engine
