/*
 * Paints ground, road and effect textures from formulas and resolves texture names.
 * MakeProceduralTexture first splits off a tint suffix and gets the base from TintBase, which
 * calls back into it for the name without that suffix; other names are compared in turn and end at
 * MakePatternTexture, which gives nullptr for unknown ones. Painting itself sits in a callback
 * handed to the Texture, built by PaintTexture or by the tint branch. The painters depend on their
 * arguments alone, while the list of kept bases in TintBase is shared between threads under a
 * mutex.
 */
#include "platform/render/procedural_textures.hpp"
#include "platform/render/pattern_textures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

TexturePtr PaintTexture(const std::string& name, int w, int h, const TexturePainter& painter) {
    // The painter is captured by value because the callback can outlive this call. pixels must
    // arrive holding w * h * 4 bytes, as nothing here resizes it.
    return std::make_shared<Texture>(name, w, h, [w, h, painter](std::vector<std::uint8_t>& pixels) {
        const auto paintRows = [&](int from, int to) {
            for (int y = from; y < to; ++y)
                for (int x = 0; x < w; ++x) {
                    // Half a texel is added to sample at centres, which keeps u and v strictly
                    // between 0 and 1; the last 0.5 makes the cast round, so 0.5 becomes 128.
                    glm::vec4 c = glm::clamp(painter((x + 0.5f) / w, (y + 0.5f) / h), 0.0f, 1.0f) * 255.0f + 0.5f;
                    std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
                    for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(c[k]);
                }
        };
        // Every texel depends on its place alone, so bands of rows are painted side by side on the
        // machine's cores (the same texels however many there are); small textures are not worth a thread.
        constexpr int kTexelsPerBand = 16384;
        // hardware_concurrency may return 0 when the count is unknown.
        const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        // A 128 x 128 texture gets one band, 256 x 256 up to four and 256 x 512 up to eight, if
        // the cores are there.
        const int bands = std::clamp(std::min(cores, 8), 1, std::max(1, w * h / kTexelsPerBand));
        std::vector<std::thread> helpers;
        helpers.reserve(static_cast<std::size_t>(bands - 1));
        // Each band ends on the same integer division the next one starts with, so no row is
        // missed or painted twice: 256 rows in three bands split at 85 and 170.
        for (int b = 1; b < bands; ++b) helpers.emplace_back(paintRows, h * b / bands, h * (b + 1) / bands);
        paintRows(0, h / bands);
        // The helpers work through references to pixels and the painter, so they must finish
        // before the callback returns.
        for (std::thread& helper : helpers) helper.join();
    });
}

namespace {

// Tileable value noise: lattice values repeat every `period` cells.
float Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Blends the hashed values of the four lattice points around (x, y).
float ValueNoise(float x, float y, int period, int seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    // The second modulo brings negative cells into range: with period 16, -1 becomes 15. Cell 16
    // becomes 0, which joins the right edge to the left.
    auto wrap = [period](int v) { return ((v % period) + period) % period; };
    // The eased weights have zero slope at the lattice points, so no creases show between cells.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Hash(wrap(x0), wrap(y0), seed), b = Hash(wrap(x0 + 1), wrap(y0), seed);
    const float c = Hash(wrap(x0), wrap(y0 + 1), seed), d = Hash(wrap(x0 + 1), wrap(y0 + 1), seed);
    return glm::mix(glm::mix(a, b, sx), glm::mix(c, d, sx), sy);
}

// Three octaves, 0..1, tiling over the unit square.
float Fractal(float u, float v, int basePeriod, int seed) {
    float sum = 0, weight = 0, amp = 1;
    for (int octave = 0; octave < 3; ++octave) {
        // The period doubles along with the frequency, so each octave still tiles over the unit
        // square.
        const int period = basePeriod << octave;
        sum += amp * ValueNoise(u * period, v * period, period, seed + octave);
        weight += amp;
        amp *= 0.5f;
    }
    // The weights 1, 0.5 and 0.25 add up to 1.75; dividing by that brings the sum back to 0..1.
    return sum / weight;
}

glm::vec4 Asphalt(float u, float v) {
    const float n = Fractal(u, v, 16, 11);
    const float grain = Hash(static_cast<int>(u * 512), static_cast<int>(v * 512), 5);
    const float g = 0.34f + 0.08f * n + 0.05f * (grain - 0.5f);
    return {g, g, g * 1.04f, 1};
}

glm::vec4 Road(float u, float v) {
    glm::vec4 c = Asphalt(u, v);
    const float kerb = 0.07f;
    if (u < kerb || u > 1 - kerb) {
        // Eight blocks along v, an even number, so the colours still alternate where one tile
        // follows another.
        const bool red = static_cast<int>(std::floor(v * 8)) % 2 == 0;
        const glm::vec4 kerbColour = red ? glm::vec4(0.86f, 0.12f, 0.1f, 1) : glm::vec4(0.96f, 0.96f, 0.94f, 1);
        return glm::mix(kerbColour, c, 0.1f * Fractal(u, v, 8, 3));
    }
    // White edge lines just inside the kerbs, and a dashed centre line.
    const float edge = std::min(u - kerb, 1 - kerb - u);
    if (edge < 0.015f) return glm::mix(c, glm::vec4(0.92f, 0.92f, 0.9f, 1), 0.85f);
    // Two dashes per tile, at v 0 to 0.25 and 0.5 to 0.75.
    if (std::abs(u - 0.5f) < 0.012f && std::fmod(v * 2, 1.0f) < 0.5f)
        return glm::mix(c, glm::vec4(0.98f, 0.92f, 0.55f, 1), 0.9f);
    return c;
}

glm::vec4 Sand(float u, float v) {
    const float n = Fractal(u, v, 8, 21);
    // Wind ripples, bent by the noise.
    const float ripple = 0.5f + 0.5f * std::sin((v * 24 + n * 3.0f) * 6.2831853f);
    const float g = 0.88f + 0.08f * n + 0.04f * ripple;
    return {0.96f * g, 0.80f * g, 0.55f * g, 1};
}

glm::vec4 Grass(float u, float v) {
    const float n = Fractal(u, v, 8, 31);
    const float blade = Hash(static_cast<int>(u * 256), static_cast<int>(v * 256), 7);
    const float g = 0.75f + 0.2f * n + 0.1f * (blade - 0.5f);
    return {0.32f * g, 0.66f * g, 0.22f * g, 1};
}

glm::vec4 Mud(float u, float v) {
    const float n = Fractal(u, v, 6, 41);
    const float g = 0.7f + 0.3f * n;
    return {0.42f * g, 0.29f * g, 0.18f * g, 1};
}

glm::vec4 Rock(float u, float v) {
    const float n = Fractal(u, v, 6, 51);
    const float strata = 0.5f + 0.5f * std::sin((v * 10 + n * 1.5f) * 6.2831853f);
    const float g = 0.7f + 0.2f * n + 0.1f * strata;
    return {0.78f * g, 0.52f * g, 0.36f * g, 1};
}

glm::vec4 Wood(float u, float v) {
    const float n = Fractal(u, v, 4, 61);
    // The lines run along v, 20 across the width, and the noise pushes them sideways by up to four
    // spacings.
    const float grain = 0.5f + 0.5f * std::sin((u * 20 + n * 4) * 6.2831853f);
    const float g = 0.75f + 0.25f * grain;
    return {0.62f * g, 0.42f * g, 0.24f * g, 1};
}

glm::vec4 Checker(float u, float v) {
    const bool white = (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2 == 0;
    const float g = white ? 0.95f : 0.08f;
    return {g, g, g, 1};
}

glm::vec4 Chessboard(float u, float v) {
    // Two by two squares of polished stone with a faint grain and a thin dark seam between squares.
    const bool light = (static_cast<int>(u * 2) + static_cast<int>(v * 2)) % 2 == 0;
    const float n = Fractal(u, v, 4, 81);
    const glm::vec3 base = light ? glm::vec3(0.93f, 0.9f, 0.84f) : glm::vec3(0.2f, 0.17f, 0.24f);
    const float fu = std::fmod(u * 2, 1.0f), fv = std::fmod(v * 2, 1.0f);
    // Distance to the nearest side, as a share of the square. A square is 64 texels wide, so the
    // 0.015 limit darkens one texel along each side.
    const float seam = std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv));
    const float shade = (0.92f + 0.08f * n) * (seam < 0.015f ? 0.6f : 1.0f);
    return {base * shade, 1};
}

glm::vec4 Particle(float u, float v) {
    const float d = glm::length(glm::vec2(u, v) - 0.5f) * 2.0f;
    // Zero from the inscribed circle outwards, so the corners stay clear; squaring softens the
    // falloff, leaving 0.25 halfway out.
    const float a = glm::smoothstep(1.0f, 0.0f, d);
    return {1, 1, 1, a * a};
}

glm::vec4 Skidmark(float u, float v) {
    // u runs across the mark: dense in the middle, ragged at the sides.
    const float across = 1 - std::abs(u - 0.5f) * 2;
    const float n = Fractal(u, v, 8, 71);
    const float a = glm::smoothstep(0.0f, 0.45f, across) * (0.65f + 0.35f * n);
    return {0.08f, 0.08f, 0.08f, a};
}

glm::vec4 Stripes(float u, float v) {
    // s is the place across one diagonal stripe, repeating every 0.5 of u + v; the two smoothsteps
    // keep roughly its middle half.
    const float s = std::fmod(u + v, 0.5f) / 0.5f;
    const float a = glm::smoothstep(0.2f, 0.25f, s) * glm::smoothstep(0.75f, 0.7f, s);
    return {1, 1, 1, a};
}

// A colour spectrum for pickers: the hue runs across, white at the top (v = 0), full colour in the
// middle and black at the bottom.
glm::vec4 Spectrum(float u, float v) {
    const float h = u * 6.0f;
    // Each channel is a clamped ramp over six sections of hue: h = 0 gives red, 2 green and 4
    // blue.
    const glm::vec3 hue = glm::clamp(
        glm::vec3(std::fabs(h - 3.0f) - 1.0f, 2.0f - std::fabs(h - 2.0f), 2.0f - std::fabs(h - 4.0f)), 0.0f, 1.0f);
    const glm::vec3 c =
        v < 0.5f ? glm::mix(glm::vec3(1.0f), hue, v * 2.0f) : glm::mix(hue, glm::vec3(0.0f), v * 2.0f - 1.0f);
    return {c, 1.0f};
}

// The untinted texture under a tinted one ("sand@c08040"). A scene asks for several tints of a few bases
// (each kart's colours), so the bases painted last are kept, untouched, for the next tint.
TexturePtr TintBase(const std::string& name) {
    constexpr std::size_t kKept = 8;
    static std::mutex mutex;
    static std::vector<TexturePtr> kept;  // the one used last at the back
    {
        std::lock_guard lock(mutex);
        for (auto it = kept.begin(); it != kept.end(); ++it)
            if ((*it)->name == name) {
                TexturePtr base = *it;
                kept.erase(it);
                // A hit moves to the back, which leaves the base unused for longest at the front,
                // where a full list drops it.
                kept.push_back(base);
                return base;
            }
    }
    // Made with the mutex released: a name with two suffixes comes back into TintBase from here
    // and would lock it a second time.
    TexturePtr base = MakeProceduralTexture(name);
    if (!base) return nullptr;
    std::lock_guard lock(mutex);
    if (kept.size() == kKept) kept.erase(kept.begin());
    kept.push_back(base);
    return base;
}

}  // namespace

TexturePtr MakeProceduralTexture(const std::string& name) {
    // The suffix is '@' and six characters; with any other length the whole name is looked up as
    // it stands.
    if (auto at = name.rfind('@'); at != std::string::npos && name.size() - at == 7) {
        TexturePtr base = TintBase(name.substr(0, at));
        if (!base) return nullptr;
        const std::uint32_t rgb = static_cast<std::uint32_t>(std::strtoul(name.c_str() + at + 1, nullptr, 16));
        // For "c08040" the factors are 192/255, 128/255 and 64/255, about 0.75, 0.5 and 0.25.
        const float tint[3] = {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f};
        // Capturing base keeps it alive for the callback even after TintBase has dropped it from
        // its list.
        auto t =
            std::make_shared<Texture>(name, base->width, base->height, [base, tint](std::vector<std::uint8_t>& pixels) {
                pixels = base->BorrowTexels();
                base->ReturnTexels();
                // Three of the four channels are scaled, so alpha keeps the base's shape; 200
                // times 128/255 gives 100.
                for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
                    for (std::size_t c = 0; c < 3; ++c)
                        pixels[i + c] = static_cast<std::uint8_t>(pixels[i + c] * tint[c] + 0.5f);
            });
        // Taken from the base so that a tinted "checker" keeps smooth off and a tinted "particle"
        // keeps repeat off.
        t->repeat = base->repeat;
        t->smooth = base->smooth;
        return t;
    }
    if (name == "road") return PaintTexture(name, 256, 512, Road);
    if (name == "asphalt") return PaintTexture(name, 256, 256, Asphalt);
    if (name == "sand") return PaintTexture(name, 256, 256, Sand);
    if (name == "grass") return PaintTexture(name, 256, 256, Grass);
    if (name == "mud") return PaintTexture(name, 128, 128, Mud);
    if (name == "rock") return PaintTexture(name, 256, 256, Rock);
    if (name == "wood") return PaintTexture(name, 128, 128, Wood);
    if (name == "checker") {
        TexturePtr t = PaintTexture(name, 64, 64, Checker);
        t->smooth = false;
        return t;
    }
    if (name == "chessboard") return PaintTexture(name, 128, 128, Chessboard);
    if (name == "particle") {
        TexturePtr t = PaintTexture(name, 64, 64, Particle);
        t->repeat = false;
        return t;
    }
    if (name == "skidmark") return PaintTexture(name, 32, 128, Skidmark);
    if (name == "stripes") return PaintTexture(name, 128, 128, Stripes);
    if (name == "spectrum") {
        TexturePtr t = PaintTexture(name, 256, 128, Spectrum);
        t->repeat = false;
        return t;
    }
    return MakePatternTexture(name);
}

}  // namespace engine
