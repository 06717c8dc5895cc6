/*
 * Checks how a software rasteriser is recognised by its name, how far the scene is scaled down for
 * it, and how many threads it gets. The first two tests are plain tables of inputs and results.
 * The last one works through the process environment, so it saves LP_NUM_THREADS first and puts it
 * back at the end.
 */
#include "platform/render/render_scale.hpp"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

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
    // Threads and screen size count together: two threads give 0.75 at 1280x720 but 1 at 640x360.
    // Zero threads still give 0.5, and an empty screen gives 1.
    for (const Case& c :
         {Case{false, 1, {1920, 1080}, 1.0f}, Case{true, 15, {1280, 720}, 1.0f}, Case{true, 2, {1280, 720}, 0.75f},
          Case{true, 1, {1920, 1080}, 0.5f}, Case{true, 2, {640, 360}, 1.0f}, Case{true, 0, {1280, 720}, 0.5f},
          Case{true, 4, {0, 0}, 1.0f}}) {
        const float scale = engine::AutomaticRenderScale(c.software, c.threads, c.screen);
        EXPECT_FLOAT_EQ(scale, c.scale) << c.threads << " threads at " << c.screen.x << "x" << c.screen.y;
        // For example 0.75 * 8 = 6, a whole number, so rounding leaves it unchanged.
        EXPECT_FLOAT_EQ(scale * 8.0f, std::round(scale * 8.0f)) << "steps of 1/8 keep the scaled image tidy";
    }
}

TEST(RenderScaleTest, FewCoresGetAThreadMoreThanTheCoresUnlessThePlayerSetsTheirNumber) {
    // One core stays at one thread, two to four get one extra, and from five on the counts match.
    for (auto [cores, threads] : {std::pair{1, 1}, {2, 3}, {4, 5}, {5, 5}, {15, 15}})
        EXPECT_EQ(engine::DefaultRasteriserThreads(cores), threads) << cores << " cores";

    const char* outside = std::getenv("LP_NUM_THREADS");
    // Copied into a string because later setenv and unsetenv calls may invalidate the pointer from
    // getenv.
    const std::optional<std::string> before = outside ? std::optional<std::string>(outside) : std::nullopt;
    // Computed rather than written out, since it depends on the cores of the machine running the
    // test.
    const std::string ownDefault = std::to_string(engine::DefaultRasteriserThreads(engine::AvailableCores()));
    unsetenv("LP_NUM_THREADS");
    engine::ChooseRasteriserThreads();
    ASSERT_NE(std::getenv("LP_NUM_THREADS"), nullptr);
    EXPECT_EQ(std::string(std::getenv("LP_NUM_THREADS")), ownDefault);
    EXPECT_EQ(std::to_string(engine::RasteriserThreads()), ownDefault);

    struct Set {
        const char* value;
        int threads;
    };
    // The count read back may differ from the text: "0" is raised to 1, and "lots" falls back to
    // the default.
    for (const Set& s :
         {Set{"7", 7}, Set{"0", 1}, Set{"lots", engine::DefaultRasteriserThreads(engine::AvailableCores())}}) {
        setenv("LP_NUM_THREADS", s.value, 1);
        engine::ChooseRasteriserThreads();
        EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), s.value) << "the player's own value stays";
        EXPECT_EQ(engine::RasteriserThreads(), s.threads) << s.value;
    }
    if (before) setenv("LP_NUM_THREADS", before->c_str(), 1);
    else unsetenv("LP_NUM_THREADS");
}

}  // namespace
}  // namespace tricircuit::testing
