#pragma once
// A sound emitter on a scene object: one clip with volume, pitch, mute and loop, plus one-shots played
// over it. Game code sets the public fields at any time (the kart writes pitch and mute every frame);
// the audio system reads them once a frame. Without an audio system the source only keeps its state.
#include <cstdint>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    // Designer fields
    AudioClip clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback rate, 0..3 (1 plays the clip as recorded)
    bool mute = false;    // silences the source; playback goes on underneath
    bool loop = false;
    bool playOnAwake = true;  // starts playing each time the source is enabled
    // Placed in the world: 0 plays the same in both ears at any distance (music, the player's own
    // engine), 1 pans to the side the source is on from the listener and fades with distance.
    float spatialBlend = 0.0f;
    float minDistance = 3.0f;    // m within which a placed source plays at full volume
    float maxDistance = 120.0f;  // m at which it has faded out

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once over whatever this source plays, with this source's volume, pitch and mute.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    bool isPlaying() const { return playing_ && !paused_; }
    // Seconds into the clip (0 when stopped or without an audio system).
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void DeclareFields(FieldSet& f) override;

private:
    friend class AudioSystem;
    AudioSystem* System() const;

    // Run-time state
    bool playing_ = false;
    bool paused_ = false;
    std::uint32_t voice_ = 0;  // the mixer voice of the main clip, 0 = none
};

}  // namespace engine
