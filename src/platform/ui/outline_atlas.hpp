#pragma once
// The outline of a font's glyphs as an image of its own: each glyph's coverage shifted by the eight
// outline offsets and layered with the outline's opacity, worked out once per glyph on the CPU. An
// outlined label then draws one ring quad per glyph instead of eight shifted copies, which spares the
// software rasteriser seven blended glyph quads per letter of the HUD every frame, and the layers
// compose to the same colour (layers of one colour combine as one of opacity 1 - product(1 - a)).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/texture.hpp"

namespace engine {

class Font;

class OutlineAtlas {
public:
    static constexpr int kWidth = 1024;
    // The image starts a few shelves high and doubles as glyphs arrive, up to kMaxHeight: a label's look
    // uses a few dozen glyphs, and every look of every label size has an image of its own.
    static constexpr int kFirstHeight = 64;
    static constexpr int kMaxHeight = 512;

    // `distance`: the offsets' reach in atlas pixels (x and y); `alpha`: the opacity of each layer;
    // `detail`: ring texels per atlas pixel, above 1 for labels drawn larger than the atlas, whose rings
    // would else be filtered twice (once when shifted here, once when drawn) and look softer.
    OutlineAtlas(const Font& font, glm::vec2 distance, float alpha, int detail);

    struct Ring {
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        glm::vec2 offsetMin{0.0f}, offsetMax{0.0f};  // atlas pixels from the pen, y down, as the glyph's
    };
    // The ring of that glyph, made on first use; nullptr when the atlas is full.
    const Ring* Find(char32_t codepoint);
    const Texture* texture() const { return &texture_; }

    // The eight offsets (atlas pixels) a label's outline copies are drawn at, for a reach of `d`.
    static void Offsets(glm::vec2 d, glm::vec2 (&out)[8]);

private:
    bool Build(int index);
    void Grow();

    const Font& font_;
    glm::vec2 offsets_[8];
    float alpha_;
    int detail_;
    int margin_;  // atlas pixels the ring reaches past its glyph on every side
    Texture texture_;
    std::vector<Ring> rings_;
    std::vector<std::int8_t> state_;  // per glyph: 0 not made, 1 made, -1 did not fit
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace engine
