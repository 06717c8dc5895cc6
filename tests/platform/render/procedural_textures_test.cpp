#include "platform/render/procedural_textures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Painted in bands of rows side by side, every texel is still the painter's colour at its own centre,
// the first and last rows and columns included, for sizes that split evenly into bands and sizes that do not.
TEST(ProceduralTextures, EveryTexelIsThePaintersColourAtItsCentre) {
    const auto painter = [](float u, float v) { return glm::vec4(u, v, std::fmod(u * 7.0f + v * 3.0f, 1.0f), 1.0f); };
    for (const glm::ivec2 size : {glm::ivec2(256, 512), glm::ivec2(300, 301), glm::ivec2(16, 8)}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        const engine::TexturePtr t = engine::PaintTexture("test", size.x, size.y, painter);
        ASSERT_EQ(t->Texels().size(), static_cast<std::size_t>(size.x) * size.y * 4);
        int wrong = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                const glm::vec4 c = painter((x + 0.5f) / size.x, (y + 0.5f) / size.y);
                const std::uint8_t* p = &t->Texels()[(static_cast<std::size_t>(y) * size.x + x) * 4];
                wrong += p[0] != Byte(c.r) || p[1] != Byte(c.g) || p[2] != Byte(c.b) || p[3] != Byte(c.a);
            }
        EXPECT_EQ(wrong, 0);
    }
}

// A painted texture costs nothing until its texels are read (a headless run never reads them); the first
// read paints each texel once, and later reads paint nothing again.
TEST(ProceduralTextures, TexelsArePaintedOnceWhenFirstRead) {
    int calls = 0;
    const engine::TexturePtr t = engine::PaintTexture("counted", 64, 32, [&calls](float, float) {
        ++calls;
        return glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
    });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(t->pixels.empty());
    EXPECT_EQ(t->width, 64);
    EXPECT_EQ(t->height, 32);
    ASSERT_EQ(t->Texels().size(), std::size_t{64} * 32 * 4);
    EXPECT_EQ(calls, 64 * 32);
    EXPECT_EQ(t->Texels()[0], 255);
    EXPECT_EQ(t->Texels()[1], 0);
    EXPECT_EQ(calls, 64 * 32);
    // A tint of a base not yet painted paints neither until the tint's texels are read.
    const engine::TexturePtr tinted = engine::MakeProceduralTexture("wood@808080");
    ASSERT_NE(tinted, nullptr);
    EXPECT_TRUE(tinted->pixels.empty());
    EXPECT_EQ(tinted->Texels().size(), static_cast<std::size_t>(tinted->width) * tinted->height * 4);
}

// The renderer's upload hands the texels back: a painted texture frees them and paints the same ones again
// when next read; once other code has read them (the garage samples colours) they are kept.
TEST(ProceduralTextures, ReturnedTexelsAreFreedUnlessReadElsewhere) {
    const engine::TexturePtr t = engine::MakeProceduralTexture("grass");
    ASSERT_NE(t, nullptr);
    const std::vector<std::uint8_t> painted = t->BorrowTexels();
    ASSERT_EQ(painted.size(), static_cast<std::size_t>(t->width) * t->height * 4);
    t->ReturnTexels();
    EXPECT_TRUE(t->pixels.empty());
    EXPECT_EQ(t->Texels(), painted);
    t->BorrowTexels();
    t->ReturnTexels();
    EXPECT_EQ(t->pixels, painted);
    // Texels made rather than painted (a font or outline atlas) are never freed.
    engine::Texture atlas("atlas", 4, 4);
    atlas.ReturnTexels();
    EXPECT_EQ(atlas.pixels.size(), std::size_t{64});
}

// A tinted texture is its base with each colour channel scaled by the tint, alpha kept, however many tints
// of the base were made before it.
TEST(ProceduralTextures, ATintScalesTheBasesColoursAndKeepsItsAlpha) {
    const engine::TexturePtr base = engine::MakeProceduralTexture("stripes");
    ASSERT_NE(base, nullptr);
    for (const char* name : {"stripes@ff8000", "stripes@ffffff", "stripes@ff8000"}) {
        SCOPED_TRACE(name);
        const engine::TexturePtr tinted = engine::MakeProceduralTexture(name);
        ASSERT_NE(tinted, nullptr);
        ASSERT_EQ(tinted->Texels().size(), base->Texels().size());
        const float tint[3] = {1.0f, std::string(name).ends_with("8000") ? 128.0f / 255.0f : 1.0f,
                               std::string(name).ends_with("8000") ? 0.0f : 1.0f};
        int wrong = 0;
        for (std::size_t i = 0; i < base->Texels().size(); i += 4) {
            for (std::size_t c = 0; c < 3; ++c)
                wrong += tinted->Texels()[i + c] != static_cast<std::uint8_t>(base->Texels()[i + c] * tint[c] + 0.5f);
            wrong += tinted->Texels()[i + 3] != base->Texels()[i + 3];
        }
        EXPECT_EQ(wrong, 0);
    }
    // The base handed out before is the caller's own: tints made after leave it as painted.
    EXPECT_EQ(base->Texels(), engine::MakeProceduralTexture("stripes")->Texels());
}

}  // namespace
