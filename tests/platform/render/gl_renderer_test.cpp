#include <cmath>
#include <set>
#include <string>

#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/trail_renderer.hpp"
#include "platform/render/virtual_camera.hpp"
#include "render_fixture.hpp"

namespace tricircuit::testing {
namespace {

// A sunny yard: sand ground, a road-textured block ahead, a red block to the right of the view.
constexpr const char* kYard = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "position": [0, 3, -8], "rotation": [12, 0, 0],
   "components": [{"type": "Camera", "fieldOfView": 60}]},
  {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "shadows": true}]},
  {"name": "Look", "components": [{"type": "RenderSettings", "fogStartDistance": 40, "fogEndDistance": 200}]},
  {"name": "Ground", "components": [
     {"type": "MeshRenderer", "sharedMaterials": [{"mainTexture": "sand", "mainTextureScale": [0.1, 0.1]}]},
     {"type": "ProceduralMesh", "shape": "plane", "size": [80, 1, 80], "segments": 4}]},
  {"name": "Block", "position": [0, 1, 4], "components": [
     {"type": "MeshRenderer", "sharedMaterials": [{"mainTexture": "road"}]},
     {"type": "ProceduralMesh", "shape": "beveledBox", "size": [3, 2, 3], "bevel": 0.2}]},
  {"name": "Red", "position": [5, 1, 4], "components": [
     {"type": "MeshRenderer", "sharedMaterials": [{"color": [1, 0, 0, 1], "shader": "Unlit"}]},
     {"type": "ProceduralMesh", "shape": "box", "size": [1.5, 2, 1.5]}]}
]})";

TEST_F(RenderTest, DrawsALitTexturedSceneWithRightOnTheRight) {
    ASSERT_TRUE(LoadText(kYard));
    Frames(2);
    const engine::PixelImage image = Screenshot();
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 180);

    // Not blank: the sky, sand, asphalt and shadows give many distinct colours.
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4)
        colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u);

    // The sky is above the horizon, the warm sand below it.
    const glm::vec3 sky = Pixel(image, 160, 5), sand = Pixel(image, 20, 170);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(sand.r, sand.b);

    // The pure red block at +X shows in the right half of the image and nowhere in the left.
    auto red = [&](int x, int y) {
        const glm::vec3 p = Pixel(image, x, y);
        return p.r > 0.9f && p.g < 0.1f && p.b < 0.1f;
    };
    int right = 0, left = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (red(x, y)) (x >= image.width / 2 ? right : left)++;
    EXPECT_GT(right, 50);
    EXPECT_EQ(left, 0);
}

TEST_F(RenderTest, SunCastsAShadowOnTheGround) {
    ASSERT_TRUE(LoadText(kYard));
    Frames(1);
    const engine::PixelImage lit = Screenshot();
    Engine().Find("Sun")->GetComponent<engine::Light>()->shadows = false;
    Frames(1);
    const engine::PixelImage unshadowed = Screenshot();
    int darker = 0;
    for (int y = 0; y < lit.height; ++y)
        for (int x = 0; x < lit.width; ++x)
            if (glm::length(Pixel(unshadowed, x, y)) - glm::length(Pixel(lit, x, y)) > 0.1f) ++darker;
    EXPECT_GT(darker, 20);
}

// An empty sky with the sun 50 degrees up; the camera's pitch (degrees, up negative) is filled in.
std::string SunSky(float cameraPitch) {
    return R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "rotation": [)" +
           std::to_string(cameraPitch) + R"(, 210, 0], "components": [{"type": "Camera", "fieldOfView": 60}]},
  {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "intensity": 1}]}
]})";
}

TEST_F(RenderTest, TheSunShowsItsDiscInViewAndItsGlowFromJustBeyondTheView) {
    // Looking straight at the sun: its disc fills the middle of the picture.
    ASSERT_TRUE(LoadText(SunSky(-50.0f)));
    Frames(1);
    const engine::PixelImage atSun = Screenshot();
    EXPECT_GT(glm::min(Pixel(atSun, 160, 90).r, Pixel(atSun, 160, 90).b), 0.95f) << "the disc in the middle";

    // The sun 10 degrees above the top edge still lights the top of the sky, as it does on screen.
    ASSERT_TRUE(LoadText(SunSky(-10.0f)));
    Frames(1);
    const engine::PixelImage beyond = Screenshot();
    Engine().Find("Sun")->GetComponent<engine::Light>()->intensity = 0.0f;
    Frames(1);
    const engine::PixelImage dark = Screenshot();
    EXPECT_GT(Pixel(beyond, 160, 2).r - Pixel(dark, 160, 2).r, 0.08f) << "the glow at the top edge";
    EXPECT_LT(std::abs(Pixel(beyond, 160, 178).r - Pixel(dark, 160, 178).r), 0.03f) << "no glow at the bottom";
}

TEST_F(RenderTest, OverlayIsDrawnOverTheSceneInScreenPixels) {
    ASSERT_TRUE(LoadText(kYard));
    Frames(1);
    // Filled after the 3D pass, as the UI layer does.
    renderer->overlay().AddRect({0, 0}, {40, 20}, {0, 1, 0, 1});
    renderer->overlay().PushScissor({300, 160, 20, 20});
    renderer->overlay().AddRect({0, 0}, {320, 180}, {0, 0, 1, 1});
    renderer->overlay().PopScissor();
    renderer->EndFrame(Engine());
    const engine::PixelImage image = Screenshot();
    EXPECT_GT(Pixel(image, 5, 5).g, 0.95f);      // top-left corner
    EXPECT_GT(Pixel(image, 310, 170).b, 0.95f);  // inside the clip
    EXPECT_LT(Pixel(image, 150, 90).b, 0.95f);   // outside it
    EXPECT_TRUE(renderer->overlay().empty());
}

TEST_F(RenderTest, OverlayDrawsEveryQuadOfOneCommandInItsOrder) {
    ASSERT_TRUE(LoadText(kYard));
    Frames(1);
    // Untextured rectangles in a row make one command of quads; the later one covers the earlier.
    renderer->overlay().AddRect({10, 10}, {50, 50}, {1, 0, 0, 1});
    renderer->overlay().AddRect({30, 30}, {70, 70}, {0, 1, 0, 1});
    renderer->overlay().AddRect({200, 100}, {260, 160}, {0, 0, 1, 1});
    renderer->overlay().AddRect({210, 110}, {250, 150}, {1, 1, 1, 0.5f});
    ASSERT_EQ(renderer->overlay().commands().size(), 1u);
    renderer->EndFrame(Engine());
    const engine::PixelImage image = Screenshot();
    struct Case {
        int x, y;
        glm::vec3 colour;
    };
    for (const Case& c : {Case{15, 15, {1, 0, 0}}, Case{40, 40, {0, 1, 0}}, Case{65, 65, {0, 1, 0}},
                          Case{205, 105, {0, 0, 1}}, Case{230, 130, {0.5f, 0.5f, 1}}}) {
        const glm::vec3 p = Pixel(image, c.x, c.y);
        EXPECT_LT(glm::length(p - c.colour), 0.03f) << c.x << "," << c.y << ": " << p.r << " " << p.g << " " << p.b;
    }
}

TEST_F(RenderTest, ParticlesAndTrailsAreDrawn) {
    ASSERT_TRUE(LoadText(kYard));
    Frames(1);
    const engine::PixelImage before = Screenshot();
    engine::GameObject* emitter = Engine().CreateObject("Smoke");
    emitter->transform.localPosition = {-3, 0.5f, 0};
    emitter->transform.localRotation = engine::QuatFromEuler({-90, 0, 0});
    auto* smoke = emitter->AddComponent<engine::ParticleSystem>();
    smoke->startColor = {1, 1, 1, 1};
    smoke->emissionRate = 200;
    smoke->startSize = 1.0f;
    auto* trail = emitter->AddComponent<engine::TrailRenderer>();
    trail->startColor = trail->endColor = {0, 0, 0, 1};
    trail->alignment = engine::TrailAlignment::Flat;
    trail->startWidth = trail->endWidth = 0.5f;
    for (int i = 0; i < 20; ++i) {
        emitter->transform.localPosition.z += 0.2f;
        Frames(1);
    }
    EXPECT_GT(smoke->particleCount(), 10);
    EXPECT_GT(trail->positionCount(), 10);
    const engine::PixelImage after = Screenshot();
    int changed = 0;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width / 2; ++x)
            if (glm::distance(Pixel(before, x, y), Pixel(after, x, y)) > 0.15f) ++changed;
    EXPECT_GT(changed, 100);
}

}  // namespace
}  // namespace tricircuit::testing
