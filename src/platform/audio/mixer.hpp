#pragma once
// The software mixer behind the audio system: a fixed set of voices, each playing one clip at its own
// rate and gain into a stereo float buffer. Not thread-safe by itself; the audio system calls it from
// the main thread under the device lock and from the device callback.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Decoded samples, interleaved. A clip with no samples but a length plays silently (headless runs
// track playback time without decoding anything).
struct ClipData {
    int rate = 44100;  // frames per second
    int channels = 1;  // 1 or 2
    std::size_t frames = 0;
    std::vector<float> samples;  // frames * channels, -1..1

    double seconds() const { return rate > 0 ? static_cast<double>(frames) / rate : 0.0; }
};

class Mixer {
public:
    static constexpr int kVoices = 64;

    explicit Mixer(int outputRate = 48000) : outputRate_(outputRate) {}

    int outputRate() const { return outputRate_; }
    // A new voice of the given group (a source); 0 when every voice is busy or the clip is empty.
    // scale multiplies the group gain for this voice alone (one-shot volume).
    std::uint32_t Start(std::shared_ptr<const ClipData> clip, std::uint32_t group, bool loop, float scale = 1.0f);
    void Stop(std::uint32_t voice);
    void StopGroup(std::uint32_t group);
    // Gain (0..1), pitch and pan (-1 left .. 1 right) apply to every voice of the group.
    void SetGroup(std::uint32_t group, float gain, float pitch, float pan = 0.0f);
    void SetLoop(std::uint32_t voice, bool loop);
    void SetPaused(std::uint32_t voice, bool paused);
    bool IsActive(std::uint32_t voice) const;
    double Position(std::uint32_t voice) const;  // s into the clip
    // Frees voices whose clip ended (their samples are released here, never on the mixing thread).
    void Reap();
    int activeVoices() const;

    // Writes `frames` stereo frames (overwrites the buffer); a null buffer only advances playback.
    void Mix(float* stereo, int frames);

private:
    struct Voice {
        std::uint32_t id = 0;  // 0 = free
        std::uint32_t group = 0;
        std::shared_ptr<const ClipData> clip;
        double position = 0.0;  // frames into the clip
        float scale = 1.0f;
        float gain = 0.0f;
        float targetGain = 0.0f;
        float pan = 0.0f;  // -1 left .. 1 right, ramped like the gain
        float targetPan = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        bool ended = false;
        bool fresh = true;  // gain jumps to its target on the first buffer instead of ramping
    };
    Voice* Find(std::uint32_t voice);
    const Voice* Find(std::uint32_t voice) const;
    void Free(std::size_t slot);
    void MixVoice(Voice& v, float* stereo, int frames);

    int outputRate_;
    std::array<Voice, kVoices> voices_{};
    // Each voice's id and group side by side (0 when free), so finding a voice or a group's voices reads
    // a few cache lines instead of every voice.
    std::array<std::uint32_t, kVoices> ids_{};
    std::array<std::uint32_t, kVoices> groups_{};
    std::uint32_t nextId_ = 1;
    // Voices start in the lowest free slot, so the busy ones sit at the front: every slot from here on is
    // free, and the searches stop here.
    std::size_t used_ = 0;
};

}  // namespace engine
