#include "platform/ui/outline_atlas.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/ui/font.hpp"

namespace {

// Alpha (0..1) of the ring of `c` at a point given in the glyph's own atlas pixels (0,0 its top-left).
float RingAlpha(engine::OutlineAtlas& atlas, const engine::Font& font, char32_t c, glm::vec2 p, int detail) {
    const engine::OutlineAtlas::Ring* r = atlas.Find(c);
    if (!r) return -1.0f;
    const engine::Font::Glyph& g = font.Find(c);
    const glm::vec2 inCell = (p + g.offsetMin - r->offsetMin) * static_cast<float>(detail);
    const engine::Texture& t = *atlas.texture();
    const int x = static_cast<int>(std::floor(r->uvMin.x * t.width + inCell.x));
    const int y = static_cast<int>(std::floor(r->uvMin.y * t.height + inCell.y));
    return t.pixels[(static_cast<std::size_t>(y) * t.width + x) * 4 + 3] / 255.0f;
}

// The glyph's own coverage at one of its texels.
float GlyphAlpha(const engine::Font& font, char32_t c, int x, int y) {
    const engine::Font::Glyph& g = font.Find(c);
    const engine::Texture& t = *font.atlas();
    const int x0 = static_cast<int>(std::lround(g.uvMin.x * t.width)),
              y0 = static_cast<int>(std::lround(g.uvMin.y * t.height));
    return t.pixels[(static_cast<std::size_t>(y0 + y) * t.width + x0 + x) * 4 + 3] / 255.0f;
}

TEST(OutlineAtlasTest, TheRingLayersTheEightShiftedCopiesAndReachesNoFurther) {
    auto font = engine::Font::Get("DejaVuSans-Bold");
    ASSERT_TRUE(font);
    const engine::Font::Glyph& bar = font->Find(U'I');
    const int height = static_cast<int>(std::lround(bar.offsetMax.y - bar.offsetMin.y));
    const int mid = height / 2;
    // The bar's left edge on its middle row: the first fully covered texel.
    int edge = 0;
    while (GlyphAlpha(*font, U'I', edge, mid) < 1.0f) ++edge;
    ASSERT_GT(edge, 0);
    // And the first texel with any coverage (the edge is smoothed over a texel or so).
    int first = 0;
    while (GlyphAlpha(*font, U'I', first, mid) <= 0.0f) ++first;

    for (int detail : {1, 3}) {
        engine::OutlineAtlas atlas(*font, {2.0f, 2.0f}, 0.85f, detail);
        SCOPED_TRACE(detail);
        const float y = static_cast<float>(mid) + 0.5f;
        // Inside the bar every copy covers the point: eight layers of 0.85 are all but opaque.
        EXPECT_GT(RingAlpha(atlas, *font, U'I', {edge + 1.5f, y}, detail), 0.99f);
        // One pixel outside the edge the copy shifted two pixels left covers it fully: at least one layer.
        EXPECT_GE(RingAlpha(atlas, *font, U'I', {edge - 1.0f + 0.5f / detail, y}, detail), 0.85f - 0.01f);
        // Past the reach no copy shows: the farthest is two pixels away and filtered over half a texel more.
        EXPECT_EQ(RingAlpha(atlas, *font, U'I', {first - 3.0f - 0.5f / detail, y}, detail), 0.0f);
        EXPECT_GT(RingAlpha(atlas, *font, U'I', {first - 1.5f, y}, detail), 0.0f);
        // The image grows as glyphs arrive, and the rings made before still read the same texels.
        const float inside = RingAlpha(atlas, *font, U'I', {first - 1.5f, y}, detail);
        // (At one texel per pixel all of ASCII fits; finer rings, for big labels, fill the image sooner.)
        int made = 0;
        for (char32_t c = U'!'; c <= U'~'; ++c) made += atlas.Find(c) ? 1 : 0;
        if (detail == 1) {
            EXPECT_EQ(made, U'~' - U'!' + 1);
        }
        EXPECT_GT(atlas.texture()->height, engine::OutlineAtlas::kFirstHeight);
        EXPECT_EQ(RingAlpha(atlas, *font, U'I', {first - 1.5f, y}, detail), inside);
    }
}

TEST(OutlineAtlasTest, AFontKeepsOneRingImagePerLookAndStopsAtItsLimit) {
    auto font = engine::Font::Get("DejaVuSerif");  // a face nothing else here draws, so its cache starts empty
    ASSERT_TRUE(font);
    engine::OutlineAtlas* first = font->Outline({2.0f, 2.0f}, 0.85f, 0.6f);
    ASSERT_NE(first, nullptr);
    // The same look, to rounding, is the same image.
    EXPECT_EQ(font->Outline({2.01f, 2.0f}, 0.851f, 0.62f), first);
    std::size_t made = 1;
    for (int i = 1; i < 20; ++i)
        if (font->Outline({2.0f + i, 2.0f}, 0.85f, 0.6f)) ++made;
    EXPECT_EQ(made, engine::Font::kMaxOutlines);
}

}  // namespace
