/*
 * Paints the decal and fabric patterns, each a function from a place (u, v) in the unit square,
 * with v running down, to a colour. The visible decals pass through Mark, which puts the shape in
 * the alpha over white; the fabrics return opaque shades. MakePatternTexture finds the function by
 * name and hands it to PaintTexture, which may call a painter from several threads at once, so
 * painters must keep no state. Repeat counts are whole numbers so that a pattern meets itself at
 * the tile's edges.
 */
#include "platform/render/pattern_textures.hpp"

#include <cmath>
#include <map>

#include <glm/glm.hpp>

#include "platform/base/hash.hpp"
#include "platform/render/procedural_textures.hpp"

namespace engine {

namespace {

constexpr float kTau = 6.2831853f;

// A value in 0..1 per integer cell.
float Cell(int x, int y, int seed) {
    // The casts come before the products so that they wrap as unsigned numbers instead of
    // overflowing int.
    const std::uint32_t h =
        Mix32(static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
              static_cast<std::uint32_t>(seed) * 2246822519u);
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

glm::vec4 Mark(float a) { return {1, 1, 1, glm::clamp(a, 0.0f, 1.0f)}; }

glm::vec4 Flames(float u, float v) {
    // Tongues rising from the bottom edge, wavy and pointed.
    const float wave = 0.5f + 0.5f * std::sin(u * kTau * 4) * 0.6f + 0.2f * std::sin(u * kTau * 11);
    // wave stays within 0..1, so the tongues reach between 0.25 and 0.7 of the height.
    const float height = 0.25f + 0.45f * wave;
    return Mark(glm::smoothstep(height, height - 0.04f, 1.0f - v));
}

glm::vec4 Stars(float u, float v) {
    // A 4 by 4 grid with the origin at each cell's centre; the outline's radius swings five times
    // a turn between 0.06 and 0.3, giving five points.
    const float cu = std::fmod(u * 4, 1.0f) - 0.5f, cv = std::fmod(v * 4, 1.0f) - 0.5f;
    const float angle = std::atan2(cv, cu), r = std::sqrt(cu * cu + cv * cv);
    const float edge = 0.18f + 0.12f * std::cos(angle * 5);
    return Mark(glm::smoothstep(edge + 0.02f, edge, r));
}

glm::vec4 Dots(float u, float v) {
    const float cu = std::fmod(u * 6, 1.0f) - 0.5f, cv = std::fmod(v * 6, 1.0f) - 0.5f;
    // With the larger edge first, smoothstep falls as the distance grows: 1 up to 0.27, 0 from 0.3
    // on.
    return Mark(glm::smoothstep(0.3f, 0.27f, std::sqrt(cu * cu + cv * cv)));
}

glm::vec4 Zigzag(float u, float v) {
    // tri swings between 0 and 0.25 four times across and shifts the line's phase in v, which
    // bends two straight lines into zigzags.
    const float tri = std::abs(std::fmod(u * 4, 1.0f) - 0.5f) * 0.5f;
    const float d = std::abs(std::fmod(v * 2 + tri, 1.0f) - 0.5f);
    return Mark(glm::smoothstep(0.12f, 0.1f, d));
}

glm::vec4 Bands(float u, float) {
    // Two racing stripes either side of the middle.
    const float d = std::abs(std::abs(u - 0.5f) - 0.12f);
    return Mark(glm::smoothstep(0.07f, 0.06f, d));
}

glm::vec4 Roundel(float u, float v) {
    const float r = glm::length(glm::vec2(u, v) - 0.5f);
    // Alpha is full in the ring from 0.28 to 0.4 and drops to 0.4 inside 0.26.
    return Mark(glm::smoothstep(0.42f, 0.4f, r) * (1.0f - glm::smoothstep(0.28f, 0.26f, r) * 0.6f));
}

glm::vec4 Blank(float, float) { return {1, 1, 1, 0}; }

glm::vec4 Grey(float g) { return {g, g, g, 1}; }

glm::vec4 Cloth(float u, float v) {
    // At 128 texels across, 64 waves put the samples on alternating crests and troughs, so weave
    // flips between 0.75 and 0.25 from texel to texel.
    const float weave = 0.5f + 0.25f * std::sin(u * kTau * 64) * std::sin(v * kTau * 64);
    return Grey(0.86f + 0.08f * weave + 0.06f * Cell(static_cast<int>(u * 128), static_cast<int>(v * 128), 3));
}

glm::vec4 Denim(float u, float v) {
    const float twill = std::fmod((u + v) * 48, 1.0f);
    return Grey(0.78f + 0.14f * twill + 0.08f * Cell(static_cast<int>(u * 256), static_cast<int>(v * 64), 5));
}

glm::vec4 Plaid(float u, float v) {
    const bool a = std::fmod(u * 4, 1.0f) < 0.35f, b = std::fmod(v * 4, 1.0f) < 0.35f;
    const bool thinA = std::fmod(u * 4 + 0.6f, 1.0f) < 0.06f, thinB = std::fmod(v * 4 + 0.6f, 1.0f) < 0.06f;
    // The bools count as 0 or 1: one band gives 0.75, a crossing 0.5, and a thin line replaces
    // either with 0.35.
    float g = 1.0f - 0.25f * a - 0.25f * b;
    if (thinA || thinB) g = 0.35f;
    return Grey(g);
}

glm::vec4 Knit(float u, float v) {
    const float rib = std::abs(std::fmod(u * 24, 1.0f) - 0.5f) * 2;
    const float loop = 0.5f + 0.5f * std::sin(v * kTau * 32 + rib * 3);
    return Grey(0.7f + 0.2f * loop + 0.1f * (1 - rib));
}

glm::vec4 Floral(float u, float v) {
    const float cu = std::fmod(u * 5, 1.0f) - 0.5f, cv = std::fmod(v * 5, 1.0f) - 0.5f;
    const float angle = std::atan2(cv, cu), r = std::sqrt(cu * cu + cv * cv);
    const float petal = 0.22f + 0.1f * std::cos(angle * 6);
    // Tested first, so the yellow centre covers the petals, whose edge never comes nearer than
    // 0.12.
    if (r < 0.07f) return {1.0f, 0.85f, 0.25f, 1};
    return r < petal ? glm::vec4(1.0f, 0.55f, 0.7f, 1) : Grey(0.95f);
}

glm::vec4 Camo(float u, float v) {
    float n = 0;
    for (int octave = 0; octave < 3; ++octave) {
        const float s = static_cast<float>(4 << octave);
        // Cells of 4, 8 and 16 a side weigh 1, 1/2 and 1/4, so n runs from 0 to 1.75 before the
        // two thresholds cut it into three shades.
        n += Cell(static_cast<int>(u * s), static_cast<int>(v * s), 9 + octave) / static_cast<float>(1 << octave);
    }
    return Grey(n < 0.8f ? 0.45f : (n < 1.2f ? 0.7f : 0.95f));
}

glm::vec4 Leather(float u, float v) {
    return Grey(0.8f + 0.15f * Cell(static_cast<int>(u * 96), static_cast<int>(v * 96), 13));
}

glm::vec4 Skin(float u, float v) {
    const float n = Cell(static_cast<int>(u * 32), static_cast<int>(v * 32), 17);
    return {0.96f + 0.03f * n, 0.93f + 0.03f * n, 0.9f + 0.03f * n, 1};
}

glm::vec4 HairStrands(float u, float v) {
    const float strand = 0.5f + 0.5f * std::sin(u * kTau * 40 + std::sin(v * kTau * 2) * 3);
    return Grey(0.75f + 0.25f * strand);
}

glm::vec4 Rubber(float u, float v) {
    const bool tread = std::fmod(v * 16, 1.0f) < 0.5f;
    return Grey(tread ? 0.9f : 0.75f + 0.05f * Cell(static_cast<int>(u * 64), 0, 19));
}

}  // namespace

TexturePtr MakePatternTexture(const std::string& name) {
    static const std::map<std::string, TexturePainter> painters = {
        {"flames", Flames}, {"stars", Stars},     {"dots", Dots},   {"zigzag", Zigzag},
        {"bands", Bands},   {"roundel", Roundel}, {"blank", Blank}, {"cloth", Cloth},
        {"denim", Denim},   {"plaid", Plaid},     {"knit", Knit},   {"floral", Floral},
        {"camo", Camo},     {"leather", Leather}, {"skin", Skin},   {"hairstrands", HairStrands},
        {"rubber", Rubber}};
    // The table is filled once and then only read, so lookups take no lock; the match is exact,
    // case included.
    auto it = painters.find(name);
    if (it == painters.end()) return nullptr;
    return PaintTexture(name, 128, 128, it->second);
}

}  // namespace engine
