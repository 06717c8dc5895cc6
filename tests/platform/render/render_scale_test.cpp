#include "platform/render/render_scale.hpp"

#include <gtest/gtest.h>

namespace tricircuit::testing {
namespace {

TEST(RenderScaleTest, SoftwareRasterisersAreToldFromGpus) {
    EXPECT_TRUE(engine::IsSoftwareRasteriser("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(engine::IsSoftwareRasteriser("softpipe"));
    EXPECT_FALSE(engine::IsSoftwareRasteriser("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    EXPECT_FALSE(engine::IsSoftwareRasteriser(""));
}

TEST(RenderScaleTest, FewThreadsDrawTheSceneSmallerManyDrawItWhole) {
    struct Case {
        bool software;
        int threads;
        glm::ivec2 screen;
        float scale;
    };
    for (const Case& c :
         {Case{false, 1, {1920, 1080}, 1.0f}, Case{true, 15, {1280, 720}, 1.0f}, Case{true, 2, {1280, 720}, 0.75f},
          Case{true, 1, {1920, 1080}, 0.5f}, Case{true, 2, {640, 360}, 1.0f}, Case{true, 0, {1280, 720}, 0.5f},
          Case{true, 4, {0, 0}, 1.0f}}) {
        const float scale = engine::AutomaticRenderScale(c.software, c.threads, c.screen);
        EXPECT_FLOAT_EQ(scale, c.scale) << c.threads << " threads at " << c.screen.x << "x" << c.screen.y;
        EXPECT_FLOAT_EQ(scale * 8.0f, std::round(scale * 8.0f)) << "steps of 1/8 keep the scaled image tidy";
    }
}

}  // namespace
}  // namespace tricircuit::testing
