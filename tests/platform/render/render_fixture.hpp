#pragma once
// An engine with an offscreen GL renderer (no display needed) and helpers to read back what it drew.
#include <cstdlib>
#include <memory>

#include "platform/render/image_io.hpp"
#include "platform/render/renderer.hpp"
#include "support/engine_fixture.hpp"

namespace tricircuit::testing {

class RenderTest : public EngineTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        EngineTest::SetUp();
        engine::RendererOptions options;
        options.kind = engine::RendererKind::Offscreen;
        options.width = 320;
        options.height = 180;
        options.antiAliasing = antiAliasing;
        options.renderScale = renderScale;
        renderer = engine::CreateRenderer(options);
        ASSERT_NE(renderer, nullptr) << "no offscreen GL context";
        Engine().AddSubsystem(renderer.get());
    }
    void TearDown() override {
        if (renderer) Engine().RemoveSubsystem(renderer.get());
        engine_.reset();
        renderer.reset();
        EngineTest::TearDown();
    }

    // The last frame, read back through a PNG file as the screenshot option writes it.
    engine::PixelImage Screenshot() {
        const auto file = dataDir / "frame.png";
        EXPECT_TRUE(renderer->SaveScreenshot(file));
        auto image = engine::LoadImageFile(file);
        EXPECT_TRUE(image.has_value());
        return image ? *image : engine::PixelImage{};
    }
    static glm::vec3 Pixel(const engine::PixelImage& image, int x, int y) {
        const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }

    std::unique_ptr<engine::Renderer> renderer;
    int antiAliasing = 1;      // the renderer's edge smoothing; set before SetUp
    float renderScale = 0.0f;  // the scene's share of the screen, 0 by the GL; set before SetUp
};

}  // namespace tricircuit::testing
