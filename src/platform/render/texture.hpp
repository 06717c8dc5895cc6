#pragma once
// An RGBA image in memory, the form every texture takes before the GPU sees it. Designers name textures
// ("road", "sand", "checker" are drawn by procedural_textures.cpp; anything else is a PNG or JPEG under
// assets/textures/). The GL renderer uploads an image the first time it is drawn and again whenever its
// version changes, so the UI layer can rewrite an atlas in place and headless runs never touch a GPU.
// Painted textures are painted when their texels are first read (Texels()), so a run that never draws
// them (a headless race) neither paints nor holds them; once the renderer has uploaded one that no other
// code reads, it lets its texels go (the GPU has its own copy) and they are painted again if ever needed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/fields.hpp"

namespace engine {

struct Texture {
    using Painter = std::function<void(std::vector<std::uint8_t>& pixels)>;
    Texture(std::string name, int width, int height);
    // A texture whose texels `paint` writes (into width * height * 4 bytes of white) when they are first read.
    Texture(std::string name, int width, int height, Painter paint);

    const std::string name;
    int width = 0;
    int height = 0;
    // RGBA8, rows from the top (texture v = 0), width * height * 4 bytes; read through Texels() unless the
    // texture was made with its texels (a painted one's are empty until then).
    mutable std::vector<std::uint8_t> pixels;
    bool repeat = true;          // wrap (true) or clamp at the edges
    bool smooth = true;          // linear filtering with mipmaps, else nearest texels
    const std::uint64_t serial;  // unique per texture of the process, for GPU caches
    std::uint64_t version = 1;   // bumped by MarkChanged when the pixels change

    void MarkChanged() { ++version; }
    void SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
    // The texels, painted first if they have not been yet.
    const std::vector<std::uint8_t>& Texels() const {
        readElsewhere_ = true;
        return Painted();
    }
    // A read that hands the texels back after use (the renderer's upload, a tint copying its base):
    // ReturnTexels() frees them again when the texture can paint them anew and no code has read them
    // through Texels().
    const std::vector<std::uint8_t>& BorrowTexels() const { return Painted(); }
    void ReturnTexels() const;

private:
    const std::vector<std::uint8_t>& Painted() const {
        if (paint_ && pixels.empty()) Paint();
        return pixels;
    }
    void Paint() const;
    Painter paint_;
    mutable bool readElsewhere_ = false;
};

using TexturePtr = std::shared_ptr<Texture>;

// Named textures, shared while anything holds them. Unknown names log an error with the name and fall back
// to the plain white texture, so a typo shows as an untextured surface rather than a crash.
class TextureLibrary {
public:
    static TexturePtr Get(const std::filesystem::path& assetDir, const std::string& name);
    // The 4x4 white texture that untextured materials and UI quads sample.
    static TexturePtr White();
};

// Textures in designer files are written by name.
template <>
struct FieldCodec<TexturePtr> {
    static void Read(const Json& j, TexturePtr& v, LoadContext& c);
    static Json Write(const TexturePtr& v) { return v ? Json(v->name) : Json(nullptr); }
};

}  // namespace engine
