/*
 * Keeps the play and pause state of one emitter and forwards each request to the engine's
 * AudioSystem when there is one. OnEnable registers the source and OnDisable unregisters it and
 * clears its state, so playback does not carry over a disable.
 */
#include "platform/audio/audio_source.hpp"

#include "platform/audio/audio_system.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"

namespace engine {

AudioSystem* AudioSource::System() const { return engine().GetSubsystem<AudioSystem>(); }

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source on '" + gameObject()->Path() + "'");
        return;
    }
    // Without an audio system, playing_ only records whether there was a clip to play.
    if (AudioSystem* a = System()) a->Play(*this);
    else playing_ = !clip.empty();
    paused_ = false;
}

void AudioSource::Stop() {
    if (AudioSystem* a = System()) a->Stop(*this);
    playing_ = false;
    paused_ = false;
}

void AudioSource::Pause() {
    // A source that is not playing cannot become paused, so a later UnPause does nothing.
    if (!playing_) return;
    paused_ = true;
    if (AudioSystem* a = System()) a->SetPaused(*this, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (AudioSystem* a = System()) a->SetPaused(*this, false);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source on '" + gameObject()->Path() + "'");
        return;
    }
    if (AudioSystem* a = System()) a->PlayOneShot(*this, oneShot, volumeScale);
}

float AudioSource::time() const {
    const AudioSystem* a = System();
    // No voice means no position to ask for, so the answer is 0.
    return a && voice_ ? a->Time(*this) : 0.0f;
}

void AudioSource::OnEnable() {
    // Registration comes before Play so the system knows the source when its first request
    // arrives.
    if (AudioSystem* a = System()) a->Register(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    if (AudioSystem* a = System()) a->Unregister(this);
    playing_ = false;
    paused_ = false;
    // Dropping the voice number keeps time() from asking about a voice from before the disable.
    voice_ = 0;
}

void AudioSource::DeclareFields(FieldSet& f) {
    f("clip", clip)("volume", volume)("pitch", pitch)("mute", mute)("loop", loop)("playOnAwake", playOnAwake);
    f("spatialBlend", spatialBlend)("minDistance", minDistance)("maxDistance", maxDistance);
    f.Operation("Play", &AudioSource::Play).Operation("Stop", &AudioSource::Stop);
}

}  // namespace engine
