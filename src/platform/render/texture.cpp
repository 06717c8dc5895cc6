/*
 * Holds texel storage and the lookup of textures by name. A name from a designer file goes through
 * the field codec to the library, which tries a live cached texture, then a procedural one, then
 * an image file, and ends at white. Painted textures start without texels and can drop and repaint
 * them; those made with their texels keep them.
 */
#include "platform/render/texture.hpp"

#include <atomic>
#include <map>
#include <mutex>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/image_io.hpp"
#include "platform/render/procedural_textures.hpp"

namespace engine {

namespace {
std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Texture::Texture(std::string textureName, int w, int h)
    : name(std::move(textureName)),
      width(w),
      height(h),
      pixels(static_cast<std::size_t>(w) * h * 4, 255),
      serial(NextSerial()) {}

Texture::Texture(std::string textureName, int w, int h, Painter paint)
    : name(std::move(textureName)), width(w), height(h), serial(NextSerial()), paint_(std::move(paint)) {}

void Texture::Paint() const {
    pixels.assign(static_cast<std::size_t>(width) * height * 4, 255);
    paint_(pixels);
}

// Frees only what Paint can make again, and only while nobody has called Texels(). References from
// BorrowTexels() see an empty vector afterwards.
void Texture::ReturnTexels() const {
    if (!paint_ || readElsewhere_) return;
    pixels.clear();
    pixels.shrink_to_fit();
}

void Texture::SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    // Four bytes per pixel, row by row: in a texture 4 wide, x = 1, y = 2 starts at byte 36. x and
    // y must be in range, and version stays as it is until MarkChanged is called.
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

TexturePtr TextureLibrary::White() {
    static TexturePtr white = [] {
        auto t = std::make_shared<Texture>("white", 4, 4);
        t->smooth = false;
        return t;
    }();
    return white;
}

TexturePtr TextureLibrary::Get(const std::filesystem::path& assetDir, const std::string& name) {
    if (name.empty() || name == "white") return White();
    // Weak entries: a texture lives as long as a material or widget holds it, and is read again after.
    static std::map<std::string, std::weak_ptr<Texture>> cache;
    static std::mutex mutex;
    // Held through painting or loading, so two threads asking for one name do not both make it.
    std::lock_guard lock(mutex);
    const std::string key = assetDir.string() + "|" + name;
    if (auto it = cache.find(key); it != cache.end())
        if (TexturePtr t = it->second.lock()) return t;

    TexturePtr texture = MakeProceduralTexture(name);
    if (!texture) {
        std::filesystem::path file = assetDir / "textures" / name;
        if (!file.has_extension()) file += ".png";
        std::string error;
        auto image = LoadImageFile(file, &error);
        if (!image) {
            Log::Error("Texture '" + name + "': " + error);
            // The fallback is not cached under the name, so a later request tries the file again.
            return White();
        }
        texture = std::make_shared<Texture>(name, image->width, image->height);
        texture->pixels = std::move(image->rgba);
    }
    cache[key] = texture;
    return texture;
}

void FieldCodec<TexturePtr>::Read(const Json& j, TexturePtr& v, LoadContext&) {
    // Null means no texture at all, unlike an unknown name, which gives white.
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_string()) throw FieldError("expected a texture name, found " + std::string(j.type_name()));
    Engine* engine = Engine::Current();
    v = TextureLibrary::Get(engine ? engine->options().assetDir : std::filesystem::path{}, j.get<std::string>());
}

}  // namespace engine
