#pragma once
// Image files: decoding PNG/JPEG into RGBA and writing PNG. The one place in the program that compiles
// the stb image implementations; other code calls these functions.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
};

// Reads an image file as RGBA; nothing (and the reason in *error) when it cannot be read.
std::optional<PixelImage> LoadImageFile(const std::filesystem::path& file, std::string* error = nullptr);
std::optional<PixelImage> DecodeImage(const std::uint8_t* data, std::size_t size, std::string* error = nullptr);
// Writes RGBA rows (from the top) as PNG; false (and the reason in *error) on failure.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba,
              std::string* error = nullptr);

}  // namespace engine
