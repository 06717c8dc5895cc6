#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_synth.hpp"
#include "presentation/music.hpp"

namespace tricircuit {
namespace {

TEST(Music, TheLoopsAreFullAndEndWhereTheyBegin) {
    RegisterMusic();
    for (const char* name : {"synth:menu_music", "synth:race_music"}) {
        SCOPED_TRACE(name);
        auto clip = engine::RenderSynth(name, 22050);
        ASSERT_TRUE(clip.has_value());
        EXPECT_NEAR(clip->seconds(), *engine::SynthLength(name), 1e-3);
        float peak = 0.0f;
        for (float s : clip->samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 0.76f);
        // The loop point is seamless: the jump from the last frame to the first is an ordinary step.
        const std::size_t n = clip->frames;
        EXPECT_LT(std::abs(clip->samples[0] - clip->samples[2 * (n - 1)]), 0.2f);
    }
    EXPECT_FALSE(engine::RenderSynth("synth:kazoo", 22050).has_value());
}

}  // namespace
}  // namespace tricircuit
