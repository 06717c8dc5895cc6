#pragma once
// The menu and race music and the menu click, all through one audio source on the manager's own object.
// It survives scene loads, so the music runs on through them until another PlayBG or StopMusic; a copy
// that a later scene brings passes its calls to the first.
#include "platform/audio/audio_clip.hpp"
#include "platform/core/fields.hpp"
#include "platform/core/singleton.hpp"

namespace engine {
class AudioSource;
}

namespace tricircuit {

class SoundManager : public engine::Singleton<SoundManager> {
public:
    // Designer fields
    engine::AudioClip menuBG;
    engine::AudioClip buttonClick;
    engine::AudioClip gameplayBG;

    void Awake() override;
    void Start() override;
    void DeclareFields(engine::FieldSet& f) override;

    void PlayBG(const engine::AudioClip& bg);
    void StopMusic();
    void ChangeVolume(float value);
    void PlayOneShotSound(const engine::AudioClip& clip);
    void ButtonClick();
    void ChangeSetting() {}

    engine::AudioSource* source() { return Source(); }

private:
    engine::AudioSource* Source();
    // The manager every call goes to: the first one alive (this one when it is the first).
    SoundManager* First();

    engine::AudioSource* mainAudioSource = nullptr;
};

}  // namespace tricircuit
