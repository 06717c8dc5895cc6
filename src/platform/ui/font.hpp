#pragma once
// A TrueType font baked once into a texture atlas (Latin-1), with the metrics to lay out lines of text.
// Fonts are DejaVu faces from the system's font folder, named without extension ("DejaVuSans-Bold").
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/texture.hpp"
#include "platform/ui/outline_atlas.hpp"

namespace engine {

class Font {
public:
    static constexpr float kBakeSize = 48.0f;  // atlas pixels per em
    static constexpr int kFirst = 32;          // space
    static constexpr int kCount = 224;         // up to U+00FF

    struct Glyph {
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        glm::vec2 offsetMin{0.0f}, offsetMax{0.0f};  // atlas pixels from the pen, y down
        float advance = 0.0f;                        // atlas pixels
    };

    // The font of that face, loaded on first use and shared; nullptr (logged once) when missing.
    static std::shared_ptr<const Font> Get(const std::string& face);

    const Texture* atlas() const { return atlas_.get(); }
    const Glyph& Find(char32_t codepoint) const;
    float ascent() const { return ascent_; }  // atlas pixels above the baseline
    float lineHeight() const { return lineHeight_; }
    // Width in atlas pixels of one line (no line breaks inside).
    float Measure(std::u32string_view line) const;

    // The outline image for offsets reaching `distance` atlas pixels with layers of opacity `alpha`, for
    // glyphs drawn at `pixels` screen pixels per atlas pixel; made on first use and kept (reach rounded to
    // 1/8 pixel, opacity to 1/255, detail to whole texels per pixel); nullptr once a font holds
    // kMaxOutlines of them, for labels to draw their copies themselves.
    static constexpr std::size_t kMaxOutlines = 8;
    OutlineAtlas* Outline(glm::vec2 distance, float alpha, float pixels) const;

    // UTF-8 to code points; invalid bytes read as '?'.
    static std::u32string Decode(std::string_view utf8);

private:
    bool Load(const std::string& file);

    TexturePtr atlas_;
    std::array<Glyph, kCount> glyphs_{};
    float ascent_ = 0.0f;
    float lineHeight_ = 0.0f;
    mutable std::map<std::array<int, 4>, std::unique_ptr<OutlineAtlas>> outlines_;
};

}  // namespace engine
