#include "render_fixture.hpp"

namespace tricircuit::testing {
namespace {

// A pure red block turned about the view axis in front of the sky: its slanted edges are stair steps.
constexpr const char* kSlantedBlock = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -6], "components": [{"type": "Camera", "fieldOfView": 60}]},
  {"name": "Look", "components": [{"type": "RenderSettings", "fog": false}]},
  {"name": "Red", "rotation": [0, 0, 25], "components": [
     {"type": "MeshRenderer", "sharedMaterials": [{"color": [1, 0, 0, 1], "shader": "Unlit"}]},
     {"type": "ProceduralMesh", "shape": "box", "size": [3, 3, 0.5]}]}
]})";

struct Smoothing {
    int antiAliasing;
    float renderScale;
    int minBlended, maxBlended;  // pixels part red, part sky along the block's outline of some 300 pixels
};

class AntiAliasingTest : public RenderTest, public ::testing::WithParamInterface<Smoothing> {
protected:
    void SetUp() override {
        antiAliasing = GetParam().antiAliasing;
        renderScale = GetParam().renderScale;
        RenderTest::SetUp();
    }
    // Pixels part red, part sky: what smoothing leaves along an edge.
    int BlendedEdgePixels() {
        const engine::PixelImage image = Screenshot();
        int blended = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const glm::vec3 p = Pixel(image, x, y);
                const float redness = p.r - p.b;  // 1 on the block, below 0 in the sky
                if (redness > 0.2f && redness < 0.8f) ++blended;
            }
        return blended;
    }
};

TEST_P(AntiAliasingTest, SmoothingBlendsSlantedEdgesAndOnlyWhenOn) {
    ASSERT_TRUE(LoadText(kSlantedBlock));
    Frames(2);
    const int blended = BlendedEdgePixels();
    EXPECT_GE(blended, GetParam().minBlended);
    EXPECT_LE(blended, GetParam().maxBlended);
}

// At half scale the upscale alone softens the outline a little (some 410 pixels); smoothing before it
// turns each stair step into a ramp as well (some 510).
INSTANTIATE_TEST_SUITE_P(OnAndOff, AntiAliasingTest,
                         ::testing::Values(Smoothing{0, 1.0f, 0, 9}, Smoothing{1, 1.0f, 100, 100000},
                                           Smoothing{0, 0.5f, 0, 450}, Smoothing{1, 0.5f, 480, 100000}));

}  // namespace
}  // namespace tricircuit::testing
