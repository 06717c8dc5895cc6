#pragma once
// Loads clips by name once and shares them: WAV and Ogg Vorbis files under the asset folder, and the
// synthesised sounds. A clip that cannot be read is reported once and then plays as nothing.
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/mixer.hpp"

namespace engine {

class ClipLibrary {
public:
    // decode false keeps only each clip's length (headless runs).
    ClipLibrary(std::filesystem::path assetDir, int rate, bool decode)
        : assetDir_(std::move(assetDir)), rate_(rate), decode_(decode) {}

    std::shared_ptr<const ClipData> Get(const std::string& name);
    // Starts rendering a synthesised clip on a worker thread, so that its first play does not stall
    // the frame; Get waits for it if it is still being made.
    void Prefetch(const std::string& name);
    // Readies a clip before its first play: loads it (only its length, without decoding), or starts
    // rendering it when it is synthesised and decoded.
    void Preload(const std::string& name);
    std::size_t loaded() const { return clips_.size(); }

private:
    std::shared_ptr<const ClipData> Load(const std::string& name);
    std::shared_ptr<const ClipData> LoadWav(const std::filesystem::path& file);
    std::shared_ptr<const ClipData> LoadOgg(const std::filesystem::path& file);

    std::filesystem::path assetDir_;
    int rate_;
    bool decode_;
    std::map<std::string, std::shared_ptr<const ClipData>> clips_;  // nullptr: reported, unreadable
    std::map<std::string, std::future<std::shared_ptr<const ClipData>>> pending_;
};

}  // namespace engine
