/*
 * Renders each of six named synthesised effects at 48 kHz and checks its length and loudness.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_synth.hpp"
#include "presentation/sound_effects.hpp"

namespace tricircuit::testing {
namespace {

TEST(SoundEffects, EffectsAreShortAudibleAndUnclipped) {
    // Registration comes first: RenderSynth returns no value for a name it does not know, and the
    // assertion in the loop would then end the test.
    RegisterSoundEffects();
    for (const char* name : {"synth:coin", "synth:crash", "synth:fire", "synth:hit", "synth:beep", "synth:go"}) {
        SCOPED_TRACE(name);
        auto clip = engine::RenderSynth(name, 48000);
        ASSERT_TRUE(clip.has_value());
        EXPECT_NEAR(clip->seconds(), *engine::SynthLength(name), 1e-3);
        EXPECT_LE(clip->seconds(), 1.0);
        float peak = 0.0f;
        // Absolute values let negative swings count too, so the upper bound of 1.0 holds on both
        // sides of zero.
        for (float v : clip->samples) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 1.0f);
        // It dies away: the last 20 ms are near silence, so it never ends on a click.
        float tail = 0.0f;
        for (std::size_t i = clip->frames - 960; i < clip->frames; ++i)
            tail = std::max(tail, std::abs(clip->samples[i]));
        EXPECT_LT(tail, 0.1f);
    }
}

}  // namespace
}  // namespace tricircuit::testing
