/*
 * Runs a texture-scrolling component for about half a second and compares its renderer's material
 * offset with that of a second renderer built from the same material but without the component.
 */
#include "presentation/uv_scroll.hpp"

#include <gtest/gtest.h>

#include "platform/base/log.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "support/game_fixture.hpp"

namespace tricircuit::testing {
namespace {

class UVscrollTest : public GameTest<EngineTest> {};

// Two pads share one material; only the scrolling one moves its texture, by its speed in repeats per
// second of game time.
TEST_F(UVscrollTest, ScrollsItsOwnRenderersTextureWithGameTime) {
    ASSERT_TRUE(LoadText(R"({"objects": [
        {"name": "Pad", "components": [
            {"type": "MeshRenderer", "sharedMaterials": ["driver/hair"]},
            {"type": "UVscroll", "scrollSpeedX": 1.2, "scrollSpeedY": 0}]},
        {"name": "Still", "components": [{"type": "MeshRenderer", "sharedMaterials": ["driver/hair"]}]}]})"));
    // Thirty-one frames of 1/60 s make 0.517 s, or 0.62 repeats at 1.2 per second; thirty make
    // 0.60. The tolerance of 0.03 below accepts both, so the result does not hang on whether the
    // first frame scrolls.
    Frames(31, 1.0f / 60.0f);
    EXPECT_FALSE(engine::Log::Contains("materials", engine::LogLevel::Error));
    const auto* pad = Engine().Find("Pad")->GetComponent<engine::MeshRenderer>();
    const auto* still = Engine().Find("Still")->GetComponent<engine::MeshRenderer>();
    ASSERT_EQ(pad->sharedMaterials.size(), 1u);
    EXPECT_NEAR(pad->sharedMaterials[0]->mainTextureOffset.x, 0.6f, 0.03f) << "half a second at 1.2 repeats/s";
    EXPECT_EQ(pad->sharedMaterials[0]->mainTextureOffset.y, 0.0f);
    EXPECT_EQ(still->sharedMaterials[0]->mainTextureOffset, glm::vec2(0.0f)) << "the shared material stays put";
}

}  // namespace
}  // namespace tricircuit::testing
