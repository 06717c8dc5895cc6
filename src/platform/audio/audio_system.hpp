#pragma once
// The audio back-end: mixes every playing AudioSource into an SDL audio device (falling back to SDL's
// "dummy" driver when no device opens, as in containers), or runs silently for headless runs, where
// playback time still passes so that sounds end when they should. Sources register themselves when
// enabled; once a frame the system reads their fields into the mixer. Remove it from the engine before
// destroying it.
#include <SDL2/SDL_audio.h>

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/clip_library.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/core/subsystem.hpp"

namespace engine {

struct AudioClip;
class AudioSource;
class Engine;

// Silent: no output, clips are not decoded, playback time passes with the frames (headless runs).
// Device: an SDL audio device mixes on its own thread. Pull: decoded clips mixed only when the caller
// pulls a buffer (tests and offline rendering).
enum class AudioBackend { Silent, Device, Pull };

class AudioSystem : public Subsystem {
public:
    static constexpr int kRate = 48000;

    AudioSystem(AudioBackend wanted, std::filesystem::path assetDir);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem() override;

    // The back-end in use: Device falls back to Silent when not even the dummy driver opens.
    AudioBackend backend() const { return backend_; }
    // The SDL driver in use ("pulseaudio", "alsa", "dummy", "disk"), empty when silent.
    const std::string& driver() const { return driver_; }

    // The global listener volume, 0..1, over every source.
    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);

    void EndFrame(Engine& engine) override;

    // Reached by AudioSource.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void Play(AudioSource& source);
    void Stop(AudioSource& source);
    void SetPaused(AudioSource& source, bool paused);
    void PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale);
    float Time(const AudioSource& source) const;

    ClipLibrary& clips() { return clips_; }
    int playingVoices() const;
    // Pull back-end only: mixes the next buffer on the caller's thread.
    void Pull(float* stereo, int frames);

private:
    struct Entry {
        AudioSource* source;
        std::uint32_t group;
        // What the mixer was last told for this source, so that a source left as it was costs no walk
        // over the voices; cleared whenever voices of the group start or are paused from outside.
        bool applied = false;
        float gain = 0.0f, pitch = 0.0f, pan = 0.0f;
        std::uint32_t voice = 0;
        bool loop = false, paused = false;
    };
    static void Callback(void* self, Uint8* stream, int bytes);
    bool OpenDevice(const char* driver);
    void Lock() const;
    void Unlock() const;
    Entry* Find(const AudioSource* source);
    const Entry* Find(const AudioSource* source) const;
    void Apply(Entry& entry);
    // A placed source's distance fade (0..1) and pan (-1..1) as the listener hears it.
    void Placement(const AudioSource& source, float& fade, float& pan) const;

    AudioBackend backend_;
    Mixer mixer_{kRate};
    ClipLibrary clips_;
    SDL_AudioDeviceID device_ = 0;
    bool audioInitialised_ = false;
    std::string driver_;
    float listenerVolume_ = 1.0f;
    // Where the listener (the main camera) was at the end of the last frame.
    glm::vec3 listenerPosition_{0.0f};
    glm::vec3 listenerRight_{1.0f, 0.0f, 0.0f};
    std::vector<Entry> sources_;
    std::uint32_t nextGroup_ = 1;
};

// The listener volume of the running engine's audio system (1 without one); the game's volume switch.
class AudioListener {
public:
    static float volume();
    static void SetVolume(float volume);
};

}  // namespace engine
