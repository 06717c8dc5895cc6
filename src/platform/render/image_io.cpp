/*
 * Converts between encoded image files and tightly packed RGBA through stb, with the whole encoded
 * file held in memory both ways. LoadImageFile reads the bytes and passes them to DecodeImage;
 * WritePng collects the encoder's output in a string before anything goes to WriteFileAtomic, so
 * an encoding failure never reaches the target file.
 */
#include "platform/render/image_io.hpp"

#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/storage/atomic_file.hpp"

namespace engine {

std::optional<PixelImage> DecodeImage(const std::uint8_t* data, std::size_t size, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand every image to RGBA; `channels` only reports what the file had.
    // A 2x2 image gives 16 bytes.
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable image";
        return std::nullopt;
    }
    PixelImage image;
    image.width = w;
    image.height = h;
    // The cast comes first so that the whole product is computed in size_t, not int.
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return image;
}

std::optional<PixelImage> LoadImageFile(const std::filesystem::path& file, std::string* error) {
    std::string readError;
    auto bytes = ReadFile(file, &readError);
    if (!bytes) {
        if (error) *error = readError;
        return std::nullopt;
    }
    std::string decodeError;
    auto image = DecodeImage(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), &decodeError);
    if (!image && error) *error = file.string() + ": " + decodeError;
    return image;
}

namespace {
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    // Appending keeps the output whole however many pieces the encoder delivers.
    out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}
}  // namespace

bool WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba, std::string* error) {
    std::string encoded;
    // The last argument is the row stride in bytes, so rows must have no padding: 100 pixels make
    // 400.
    if (!stbi_write_png_to_func(AppendBytes, &encoded, width, height, 4, rgba, width * 4)) {
        if (error) *error = "could not encode " + file.string();
        return false;
    }
    std::string writeError;
    if (!WriteFileAtomic(file, encoded, &writeError)) {
        if (error) *error = writeError;
        return false;
    }
    return true;
}

}  // namespace engine
