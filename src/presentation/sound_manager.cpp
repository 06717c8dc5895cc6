#include "presentation/sound_manager.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"

namespace tricircuit {

void SoundManager::DeclareFields(engine::FieldSet& f) {
    f("menuBG", menuBG)("buttonClick", buttonClick)("gameplayBG", gameplayBG);
    f.Operation("ButtonClick", &SoundManager::ButtonClick);
    f.Operation("StopMusic", &SoundManager::StopMusic);
    f.Operation("ChangeSetting", &SoundManager::ChangeSetting);
}

// The first manager keeps playing through scene loads. The copy a later scene brings stays with that
// scene (its buttons are bound to it) and hands every call to the first one.
void SoundManager::Awake() {
    if (First() != this) return;
    gameObject()->DontDestroyOnLoad();
}

SoundManager* SoundManager::First() {
    SoundManager* first = Existing();
    return first ? first : this;
}

void SoundManager::Start() { Source(); }

// Taken on first use as well, so the scene that creates the manager can start its music at once.
engine::AudioSource* SoundManager::Source() {
    if (!mainAudioSource) mainAudioSource = gameObject()->GetComponent<engine::AudioSource>();
    return mainAudioSource;
}

void SoundManager::PlayBG(const engine::AudioClip& bg) {
    if (SoundManager* first = First(); first != this) return first->PlayBG(bg);
    engine::AudioSource* s = Source();
    if (!s) return;
    s->clip = bg;
    s->mute = false;
    s->loop = true;
    // A source not yet switched on starts when it is.
    if (s->isActiveAndEnabled()) s->Play();
    else s->playOnAwake = true;
}

void SoundManager::StopMusic() {
    if (SoundManager* first = First(); first != this) return first->StopMusic();
    if (engine::AudioSource* s = Source()) {
        s->loop = false;
        s->Stop();
    }
}

void SoundManager::ChangeVolume(float value) {
    if (SoundManager* first = First(); first != this) return first->ChangeVolume(value);
    if (engine::AudioSource* s = Source()) s->volume = value;
}

void SoundManager::PlayOneShotSound(const engine::AudioClip& clip) {
    if (SoundManager* first = First(); first != this) return first->PlayOneShotSound(clip);
    engine::AudioSource* s = Source();
    if (!s) return;
    s->clip = clip;
    s->PlayOneShot(clip);
}

void SoundManager::ButtonClick() {
    if (SoundManager* first = First(); first != this) return first->ButtonClick();
    if (engine::AudioSource* s = Source()) s->PlayOneShot(buttonClick);
}

}  // namespace tricircuit
