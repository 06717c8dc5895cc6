/*
 * Bakes a face into an alpha atlas with stb_truetype and serves glyphs, line widths and decoded
 * text for drawing labels. Get runs Load once per face, which fills the glyph table, the vertical
 * metrics and the atlas; Find and Measure then read that table, in atlas pixels at the bake size.
 * Outline adds ring images on demand, which the font owns and which refer back to it.
 */
#include "platform/ui/font.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/base/log.hpp"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasHeight = 512;
}  // namespace

std::shared_ptr<const Font> Font::Get(const std::string& face) {
    // Faces load once per process and stay: a handful of atlases that every canvas shares.
    static std::map<std::string, std::shared_ptr<const Font>> fonts;
    auto it = fonts.find(face);
    if (it != fonts.end()) return it->second;
    auto font = std::make_shared<Font>();
    if (face.find('/') != std::string::npos || face.find("..") != std::string::npos ||
        !font->Load(kFontFolder + face + ".ttf"))
        font.reset();
    // A failed load is kept as null too, so asking again neither touches the disk nor repeats the
    // log message.
    fonts[face] = font;
    return font;
}

bool Font::Load(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Font '" + file + "' could not be opened");
        return false;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        Log::Error("Font '" + file + "' is not a TrueType font");
        return false;
    }
    std::vector<unsigned char> alpha(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight, 0);
    stbtt_pack_context pack;
    // Zeroed first, so a glyph that finds no room in the atlas ends up as an empty quad with no
    // advance.
    std::array<stbtt_packedchar, kCount> packed{};
    if (!stbtt_PackBegin(&pack, alpha.data(), kAtlasWidth, kAtlasHeight, 0, 2, nullptr)) {
        Log::Error("Font '" + file + "': the glyph atlas could not be made");
        return false;
    }
    stbtt_PackSetOversampling(&pack, 1, 1);
    const bool ok = stbtt_PackFontRange(&pack, data.data(), 0, kBakeSize, kFirst, kCount, packed.data()) != 0;
    stbtt_PackEnd(&pack);
    if (!ok) Log::Warning("Font '" + file + "': some glyphs did not fit the atlas");

    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = ascent * scale;
    // stb gives the descent as a negative number, so subtracting it adds the depth. The scale
    // makes ascent minus descent equal kBakeSize, so a line is 48 pixels plus the scaled gap.
    lineHeight_ = (ascent - descent + gap) * scale;
    for (int i = 0; i < kCount; ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph& g = glyphs_[i];
        g.uvMin = {static_cast<float>(p.x0) / kAtlasWidth, static_cast<float>(p.y0) / kAtlasHeight};
        g.uvMax = {static_cast<float>(p.x1) / kAtlasWidth, static_cast<float>(p.y1) / kAtlasHeight};
        g.offsetMin = {p.xoff, p.yoff};
        g.offsetMax = {p.xoff2, p.yoff2};
        g.advance = p.xadvance;
    }
    atlas_ = std::make_shared<Texture>("font:" + file, kAtlasWidth, kAtlasHeight);
    atlas_->repeat = false;
    // Coverage goes into the fourth byte of the texel, where OutlineAtlas::Build reads it back.
    for (std::size_t i = 0; i < alpha.size(); ++i) atlas_->pixels[i * 4 + 3] = alpha[i];
    return true;
}

const Font::Glyph& Font::Find(char32_t c) const {
    if (c < static_cast<char32_t>(kFirst) || c >= static_cast<char32_t>(kFirst + kCount)) c = U'?';
    return glyphs_[c - kFirst];
}

OutlineAtlas* Font::Outline(glm::vec2 distance, float alpha, float pixels) const {
    // The eight offsets are mirrored in x and y, so the sign of the distance is dropped. A reach
    // of 2.3 becomes 18 eighths, or 2.25. The quarter taken off the detail lets 1.2 pixels stay at
    // 1 texel, while 1.5 goes up to 2.
    const std::array<int, 4> key{static_cast<int>(std::lround(std::abs(distance.x) * 8.0f)),
                                 static_cast<int>(std::lround(std::abs(distance.y) * 8.0f)),
                                 static_cast<int>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)),
                                 static_cast<int>(std::clamp(std::ceil(pixels - 0.25f), 1.0f, 4.0f))};
    auto it = outlines_.find(key);
    if (it != outlines_.end()) return it->second.get();
    if (outlines_.size() >= kMaxOutlines) return nullptr;
    // Built from the rounded key, not the arguments, so the image does not depend on which of
    // several close requests came first.
    auto atlas = std::make_unique<OutlineAtlas>(*this, glm::vec2(key[0], key[1]) / 8.0f, key[2] / 255.0f, key[3]);
    return outlines_.emplace(key, std::move(atlas)).first->second.get();
}

float Font::Measure(std::u32string_view line) const {
    float w = 0.0f;
    for (char32_t c : line) w += Find(c).advance;
    return w;
}

std::u32string Font::Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // Number of continuation bytes the lead byte announces; -1 for a byte that cannot start a
        // character.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. C3 A9
        // gives 3, then 3 * 64 + 0x29 = 0xE9.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (n & 0x3F);
        }
        out.push_back(valid ? c : U'?');
        // A broken sequence skips just its lead byte, so a good character after it survives: C3 41
        // reads as '?' and 'A'.
        i += valid ? extra + 1 : 1;
    }
    return out;
}

}  // namespace engine
