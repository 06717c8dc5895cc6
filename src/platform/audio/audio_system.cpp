#include "platform/audio/audio_system.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_synth.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"

namespace engine {

AudioSystem::AudioSystem(AudioBackend wanted, std::filesystem::path assetDir)
    : backend_(wanted), clips_(std::move(assetDir), kRate, wanted != AudioBackend::Silent) {
    sources_.reserve(64);
    if (wanted != AudioBackend::Device) return;
    // An explicit SDL_AUDIODRIVER (the tests' "disk") is tried as SDL picks it; without a usable device
    // the game still runs and keeps time on the dummy driver.
    if (!OpenDevice(nullptr) && !OpenDevice("dummy")) {
        Log::Warning("Audio: no audio device could be opened, sound is off");
        backend_ = AudioBackend::Silent;
        clips_ = ClipLibrary({}, kRate, false);
        return;
    }
    // Long sounds (a game's music) take a moment to render; they are ready by the time a scene asks.
    for (const std::string& name : PrefetchedSynths()) clips_.Prefetch(name);
}

void PreloadClip(Engine& engine, const std::string& name) {
    if (AudioSystem* audio = engine.GetSubsystem<AudioSystem>()) audio->clips().Preload(name);
}

AudioSystem::~AudioSystem() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioSystem::OpenDevice(const char* driver) {
    if (audioInitialised_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioInitialised_ = false;
    }
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // The forced driver is for this device only; a later audio system chooses afresh.
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!initialised) {
        Log::Warning(std::string("Audio: ") + SDL_GetError());
        return false;
    }
    audioInitialised_ = true;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioSystem::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        Log::Warning(std::string("Audio: ") + SDL_GetError());
        return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    Log::Info("Audio: playing through the '" + driver_ + "' driver");
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioSystem::Callback(void* self, Uint8* stream, int bytes) {
    auto* system = static_cast<AudioSystem*>(self);
    system->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

void AudioSystem::Lock() const {
    if (device_) SDL_LockAudioDevice(device_);
}

void AudioSystem::Unlock() const {
    if (device_) SDL_UnlockAudioDevice(device_);
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Lock();
    for (Entry& e : sources_) Apply(e);
    Unlock();
}

AudioSystem::Entry* AudioSystem::Find(const AudioSource* source) {
    for (Entry& e : sources_)
        if (e.source == source) return &e;
    return nullptr;
}

const AudioSystem::Entry* AudioSystem::Find(const AudioSource* source) const {
    return const_cast<AudioSystem*>(this)->Find(source);
}

void AudioSystem::Register(AudioSource* source) {
    if (!Find(source)) sources_.push_back({source, nextGroup_++});
}

void AudioSystem::Unregister(AudioSource* source) {
    Entry* e = Find(source);
    if (!e) return;
    Lock();
    mixer_.StopGroup(e->group);
    Unlock();
    source->voice_ = 0;
    source->playing_ = false;
    std::erase_if(sources_, [source](const Entry& x) { return x.source == source; });
}

// Volumes multiply: the source's volume, its mute and the listener volume. Called under the lock.
void AudioSystem::Apply(Entry& e) {
    const AudioSource& s = *e.source;
    float fade = 1.0f, pan = 0.0f;
    // Without a device nothing is heard, so where a source stands does not matter, and of the group's
    // settings only the pitch (which moves playback on) needs to reach the mixer when it changes.
    const bool heard = backend_ != AudioBackend::Silent;
    if (heard) Placement(s, fade, pan);
    const float gain = s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f) * listenerVolume_ * fade;
    if (!e.applied || s.pitch != e.pitch || (heard && (gain != e.gain || pan != e.pan))) {
        mixer_.SetGroup(e.group, gain, s.pitch, pan);
        e.gain = gain;
        e.pitch = s.pitch;
        e.pan = pan;
    }
    if (s.voice_ && (!e.applied || s.voice_ != e.voice || s.loop != e.loop || s.paused_ != e.paused)) {
        mixer_.SetLoop(s.voice_, s.loop);
        mixer_.SetPaused(s.voice_, s.paused_);
        e.voice = s.voice_;
        e.loop = s.loop;
        e.paused = s.paused_;
    }
    e.applied = true;
}

void AudioSystem::Placement(const AudioSource& s, float& fade, float& pan) const {
    const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    if (blend <= 0.0f) return;
    const glm::vec3 offset = s.transform().position() - listenerPosition_;
    const float distance = glm::length(offset);
    const float nearest = std::max(s.minDistance, 0.01f), farthest = std::max(s.maxDistance, nearest + 0.01f);
    // Inverse-distance beyond the near range, reaching silence at the far one.
    const float placed = std::min(1.0f, nearest / std::max(distance, 1e-3f)) *
                         std::clamp((farthest - distance) / (farthest - nearest), 0.0f, 1.0f);
    fade = 1.0f + (placed - 1.0f) * blend;
    // Never all in one ear: a source to the side still reaches the other a little.
    const float side = distance > 1e-3f ? glm::dot(offset / distance, listenerRight_) : 0.0f;
    pan = 0.8f * side * blend;
}

void AudioSystem::Play(AudioSource& source) {
    Register(&source);
    Entry* e = Find(&source);
    e->applied = false;
    auto data = clips_.Get(source.clip.name);
    Lock();
    if (source.voice_) mixer_.Stop(source.voice_);
    source.voice_ = data ? mixer_.Start(data, e->group, source.loop) : 0;
    source.playing_ = source.voice_ != 0;
    source.paused_ = false;
    Apply(*e);
    Unlock();
}

void AudioSystem::Stop(AudioSource& source) {
    const Entry* e = Find(&source);
    if (!e) return;
    Lock();
    mixer_.StopGroup(e->group);
    Unlock();
    source.voice_ = 0;
}

void AudioSystem::SetPaused(AudioSource& source, bool paused) {
    if (!source.voice_) return;
    if (Entry* e = Find(&source)) e->applied = false;
    Lock();
    mixer_.SetPaused(source.voice_, paused);
    Unlock();
}

void AudioSystem::PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) {
    Register(&source);
    Entry* e = Find(&source);
    auto data = clips_.Get(clip.name);
    if (!data) return;
    e->applied = false;
    Lock();
    mixer_.Start(std::move(data), e->group, false, std::clamp(volumeScale, 0.0f, 4.0f));
    Apply(*e);
    Unlock();
}

float AudioSystem::Time(const AudioSource& source) const {
    Lock();
    const double t = mixer_.Position(source.voice_);
    Unlock();
    return static_cast<float>(t);
}

int AudioSystem::playingVoices() const {
    Lock();
    const int n = mixer_.activeVoices();
    Unlock();
    return n;
}

void AudioSystem::EndFrame(Engine& engine) {
    if (backend_ == AudioBackend::Silent) {
        // No device pulls samples, so playback time is advanced by the frame's real length.
        const int frames = static_cast<int>(std::lround(engine.time.unscaledDeltaTime * kRate));
        if (frames > 0) mixer_.Mix(nullptr, frames);
    }
    // Nothing is heard without a device: the listener's place (a search of the scene) is not needed.
    if (backend_ != AudioBackend::Silent)
        if (const Camera* listener = Camera::main(engine)) {
            listenerPosition_ = listener->transform().position();
            listenerRight_ = listener->transform().right();
        }
    Lock();
    for (Entry& e : sources_) {
        AudioSource& s = *e.source;
        if (s.voice_ && !mixer_.IsActive(s.voice_)) {
            s.voice_ = 0;
            s.playing_ = false;
        }
        Apply(e);
    }
    mixer_.Reap();
    Unlock();
}

void AudioSystem::Pull(float* stereo, int frames) {
    if (backend_ != AudioBackend::Pull) return;
    mixer_.Mix(stereo, frames);
}

float AudioListener::volume() {
    Engine* e = Engine::Current();
    AudioSystem* a = e ? e->GetSubsystem<AudioSystem>() : nullptr;
    return a ? a->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    Engine* e = Engine::Current();
    if (AudioSystem* a = e ? e->GetSubsystem<AudioSystem>() : nullptr) a->SetListenerVolume(volume);
}

}  // namespace engine
