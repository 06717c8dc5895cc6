// Runs the real executable to photograph a Desert race, without any display (the offscreen video
// driver) and in a real window under a virtual X server, and checks what a player would see: a sky, the
// road, the painted kart with its driver, and the HUD's outlined labels.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_set>

#include <glm/glm.hpp>

#include "platform/render/image_io.hpp"
#include "support/engine_fixture.hpp"

namespace tricircuit::testing {
namespace {

constexpr const char* kRace = " --scene Desert --set IsTutorial=0 --set SelectedEnv=1 --autopilot --frames 120";

struct Shot {
    int exitCode = -1;
    std::string output;
    std::optional<engine::PixelImage> image;
};

Shot TakeScreenshot(const std::string& launcher, const std::string& mode, const std::string& name) {
    const auto dir = FreshDirectory(name);
    const auto png = dir / "race.png", log = dir / "output.txt";
    const std::string command = launcher + " " + TRICIRCUIT_BINARY + " " + mode + " --data-dir " +
                                (dir / "data").string() + kRace + " --screenshot " + png.string() + " > " +
                                log.string() + " 2>&1";
    Shot shot;
    shot.exitCode = std::system(command.c_str());
    std::ifstream in(log);
    shot.output.assign(std::istreambuf_iterator<char>(in), {});
    shot.image = engine::LoadImageFile(png);
    return shot;
}

glm::vec3 Pixel(const engine::PixelImage& image, int x, int y) {
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

// Pixels in a region (fractions of the image) that pass a test.
template <typename Test>
int Count(const engine::PixelImage& image, glm::vec2 from, glm::vec2 to, Test test) {
    int n = 0;
    for (int y = static_cast<int>(from.y * image.height); y < static_cast<int>(to.y * image.height); ++y)
        for (int x = static_cast<int>(from.x * image.width); x < static_cast<int>(to.x * image.width); ++x)
            if (test(x, y)) ++n;
    return n;
}

// Text as the HUD draws it: near-white glyph pixels with a dark outline pixel close by.
int TextPixels(const engine::PixelImage& image, glm::vec2 from, glm::vec2 to) {
    auto white = [&](int x, int y) { return glm::all(glm::greaterThan(Pixel(image, x, y), glm::vec3(0.88f))); };
    auto dark = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < image.width && y < image.height &&
               glm::dot(Pixel(image, x, y), glm::vec3(0.333f)) < 0.18f;
    };
    return Count(image, from, to, [&](int x, int y) {
        if (!white(x, y)) return false;
        for (int d = 1; d <= 3; ++d)
            if (dark(x - d, y) || dark(x + d, y) || dark(x, y - d) || dark(x, y + d)) return true;
        return false;
    });
}

void ExpectARaceIsShown(const engine::PixelImage& image) {
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    std::unordered_set<std::uint32_t> colours;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4)
        colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
    EXPECT_GT(colours.size(), 2000u) << "a blank or flat image";

    const int sky = Count(image, {0.3f, 0.08f}, {0.7f, 0.25f}, [&](int x, int y) {
        const glm::vec3 p = Pixel(image, x, y);
        return p.b > p.r + 0.1f && p.b > 0.5f;
    });
    EXPECT_GT(sky, 20000) << "blue sky above the horizon";
    const int road = Count(image, {0.3f, 0.75f}, {0.7f, 1.0f}, [&](int x, int y) {
        const glm::vec3 p = Pixel(image, x, y);
        const float grey = glm::dot(p, glm::vec3(0.333f));
        return grey > 0.2f && grey < 0.7f && glm::abs(p.r - p.b) < 0.08f && glm::abs(p.r - p.g) < 0.08f;
    });
    EXPECT_GT(road, 20000) << "grey asphalt ahead of the camera";
    const glm::vec2 kartFrom{0.35f, 0.45f}, kartTo{0.65f, 0.8f};
    const int paint = Count(image, kartFrom, kartTo, [&](int x, int y) {
        const glm::vec3 p = Pixel(image, x, y);
        return p.r > 0.5f && p.g < 0.3f && p.b < 0.3f;
    });
    const int suit = Count(image, kartFrom, kartTo, [&](int x, int y) {
        const glm::vec3 p = Pixel(image, x, y);
        return p.b > 0.45f && p.b > p.r + 0.3f && p.b > p.g + 0.15f;
    });
    EXPECT_GT(paint, 1500) << "the red kart in the middle of the view";
    EXPECT_GT(suit, 150) << "the driver's blue suit on the kart";

    EXPECT_GT(TextPixels(image, {0.0f, 0.0f}, {0.2f, 0.1f}), 60) << "the LEVEL label at the top left";
    EXPECT_GT(TextPixels(image, {0.35f, 0.85f}, {0.65f, 1.0f}), 60) << "the speed readout at the bottom";
}

TEST(ScreenshotTest, DesertRaceWithoutAnyDisplay) {
    const Shot shot = TakeScreenshot("SDL_VIDEODRIVER=offscreen", "--headless", "shot-offscreen");
    ASSERT_EQ(shot.exitCode, 0) << shot.output;
    ASSERT_TRUE(shot.image.has_value()) << shot.output;
    ExpectARaceIsShown(*shot.image);
}

TEST(ScreenshotTest, DesertRaceInAWindowOnAVirtualDisplay) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // A fixed frame time: the window run shows the same moment of the race however loaded the machine is.
    // Suites running side by side each start their search for a free display at their own number, so two
    // virtual servers do not race for the same one.
    const std::string display = std::to_string(100 + ::getpid() % 5000);
    const Shot shot = TakeScreenshot("env -u SDL_VIDEODRIVER xvfb-run -a -n " + display + " -s '-screen 0 1280x720x24'",
                                     "--frame-time 0.016666668", "shot-window");
    ASSERT_EQ(shot.exitCode, 0) << shot.output;
    ASSERT_TRUE(shot.image.has_value()) << shot.output;
    ExpectARaceIsShown(*shot.image);
}

}  // namespace
}  // namespace tricircuit::testing
