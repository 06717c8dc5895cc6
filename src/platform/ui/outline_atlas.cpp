/*
 * Makes outline rings by layering eight shifted copies of a glyph's coverage into one alpha value
 * per texel. Find maps a code point to its ring and calls Build the first time; Build reserves
 * shelf space, calls Grow while the image is too short, then computes the ring from the font's
 * atlas. state_ remembers the outcome, so a glyph is built at most once. The font is held by
 * reference, so it must outlive this object and be loaded before Find is called.
 */
#include "platform/ui/outline_atlas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/font.hpp"

namespace engine {

void OutlineAtlas::Offsets(glm::vec2 d, glm::vec2 (&out)[8]) {
    // 0.7 is close to 1/sqrt(2), which keeps the diagonals about as far out as the straight
    // offsets: a reach of 2 gives (1.4, 1.4), 1.98 long.
    const glm::vec2 e = d * 0.7f;
    const glm::vec2 offsets[8] = {{-d.x, 0},    {d.x, 0},    {0, -d.y},   {0, d.y},
                                  {-e.x, -e.y}, {e.x, -e.y}, {-e.x, e.y}, {e.x, e.y}};
    std::copy(std::begin(offsets), std::end(offsets), out);
}

OutlineAtlas::OutlineAtlas(const Font& font, glm::vec2 distance, float alpha, int detail)
    : font_(font), alpha_(alpha), detail_(std::max(1, detail)), texture_("font outline", kWidth, kFirstHeight) {
    Offsets(distance, offsets_);
    // The extra pixel leaves room for the soft edge that filtering adds. A reach of 2.25 gives a
    // margin of 4.
    margin_ = static_cast<int>(std::ceil(std::max(std::abs(distance.x), std::abs(distance.y)))) + 1;
    texture_.repeat = false;
    // White everywhere: the label's colour tints it, the alpha carries the ring.
    for (std::size_t i = 0; i < texture_.pixels.size(); i += 4) {
        texture_.pixels[i] = texture_.pixels[i + 1] = texture_.pixels[i + 2] = 255;
        texture_.pixels[i + 3] = 0;
    }
    rings_.resize(Font::kCount);
    state_.assign(Font::kCount, 0);
}

void OutlineAtlas::Grow() {
    // New rows go below the old ones, so the rings made so far keep their texels; their v shrinks.
    const int old = texture_.height;
    texture_.height = old * 2;
    texture_.pixels.resize(static_cast<std::size_t>(kWidth) * texture_.height * 4, 255);
    for (std::size_t i = static_cast<std::size_t>(kWidth) * old * 4 + 3; i < texture_.pixels.size(); i += 4)
        texture_.pixels[i] = 0;
    for (std::size_t i = 0; i < rings_.size(); ++i) {
        // Rings not made yet have no place in the image; Build gives them coordinates for the
        // height of that time. For the others, row 32 of 64 moves from v 0.5 to 0.25 of 128.
        if (state_[i] <= 0) continue;
        rings_[i].uvMin.y *= 0.5f;
        rings_[i].uvMax.y *= 0.5f;
    }
}

const OutlineAtlas::Ring* OutlineAtlas::Find(char32_t c) {
    // Same substitute as in Font::Find, so the ring matches the glyph drawn over it.
    if (c < static_cast<char32_t>(Font::kFirst) || c >= static_cast<char32_t>(Font::kFirst + Font::kCount)) c = U'?';
    const int i = static_cast<int>(c) - Font::kFirst;
    // A glyph that did not fit stays at -1 and is not tried again.
    if (state_[i] == 0) state_[i] = Build(i) ? 1 : -1;
    return state_[i] > 0 ? &rings_[i] : nullptr;
}

bool OutlineAtlas::Build(int index) {
    const Font::Glyph& g = font_.Find(static_cast<char32_t>(Font::kFirst + index));
    const Texture& source = *font_.atlas();
    // Undoes the division by the atlas size in Font::Load; rounding recovers the whole texel.
    const int x0 = static_cast<int>(std::lround(g.uvMin.x * source.width));
    const int y0 = static_cast<int>(std::lround(g.uvMin.y * source.height));
    const int w = static_cast<int>(std::lround(g.uvMax.x * source.width)) - x0;
    const int h = static_cast<int>(std::lround(g.uvMax.y * source.height)) - y0;
    // A glyph 20 wide with margin 4 at detail 2 takes (20 + 8) * 2 = 56 texels. An empty glyph
    // still gets a cell of margins.
    const int cw = (std::max(0, w) + 2 * margin_) * detail_, ch = (std::max(0, h) + 2 * margin_) * detail_;
    // Shelves, left to right and top to bottom, a texel apart so filtering never reads a neighbour.
    if (shelfX_ + cw + 1 > kWidth) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    // Tested before growing: kMaxHeight is kFirstHeight doubled three times, so the loop below
    // stops at that limit at the latest.
    if (cw + 1 > kWidth || shelfY_ + ch + 1 > kMaxHeight) return false;
    while (shelfY_ + ch + 1 > texture_.height) Grow();
    const int cx = shelfX_, cy = shelfY_;
    shelfX_ += cw + 1;
    shelfHeight_ = std::max(shelfHeight_, ch);

    // The glyph's own coverage (nothing outside its rectangle), filtered as the GPU filters it.
    auto coverage = [&](int x, int y) -> float {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0.0f;
        return source.pixels[(static_cast<std::size_t>(y0 + y) * source.width + x0 + x) * 4 + 3] / 255.0f;
    };
    auto sample = [&](float x, float y) {
        // Texel centres lie at halves, so a sample at 0.5 reads texel 0 alone.
        const float fx = x - 0.5f, fy = y - 0.5f;
        const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
        const float tx = fx - ix, ty = fy - iy;
        const float top = coverage(ix, iy) * (1 - tx) + coverage(ix + 1, iy) * tx;
        const float bottom = coverage(ix, iy + 1) * (1 - tx) + coverage(ix + 1, iy + 1) * tx;
        return top * (1 - ty) + bottom * ty;
    };
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            // Texel centre in the glyph's own pixels; each copy drawn at +o shows the glyph at -o here.
            const float gx = (static_cast<float>(x) + 0.5f) / detail_ - margin_;
            const float gy = (static_cast<float>(y) + 0.5f) / detail_ - margin_;
            float clear = 1.0f;
            // Multiplies what each layer lets through. Two full layers of opacity 0.5 leave 0.25,
            // so the stored alpha is 191.
            for (const glm::vec2& o : offsets_) clear *= 1.0f - alpha_ * sample(gx - o.x, gy - o.y);
            const auto a = static_cast<std::uint8_t>(std::lround(std::clamp(1.0f - clear, 0.0f, 1.0f) * 255.0f));
            texture_.pixels[(static_cast<std::size_t>(cy + y) * kWidth + cx + x) * 4 + 3] = a;
        }
    }
    Ring& r = rings_[index];
    // Read after any Grow, since v depends on the final height.
    const auto height = static_cast<float>(texture_.height);
    r.uvMin = {static_cast<float>(cx) / kWidth, static_cast<float>(cy) / height};
    r.uvMax = {static_cast<float>(cx + cw) / kWidth, static_cast<float>(cy + ch) / height};
    const float m = static_cast<float>(margin_);
    r.offsetMin = g.offsetMin - glm::vec2(m);
    // In atlas pixels, so detail is left out: the 56 texels above span 28.
    r.offsetMax = g.offsetMin + glm::vec2(static_cast<float>(w) + m, static_cast<float>(h) + m);
    texture_.MarkChanged();
    return true;
}

}  // namespace engine
