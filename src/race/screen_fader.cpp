/*
 * Fades and scene loading run side by side: Loading sets the fading flag and waits on the clock,
 * while Update moves the alpha one step per frame in the direction that flag gives. The static
 * entry points look up a fader and end in the same LoadLevel coroutine.
 */
#include "race/screen_fader.hpp"

#include "platform/core/engine.hpp"

namespace tricircuit {

void Fader::DeclareFields(engine::FieldSet& f) {
    f("FadingCanvas", FadingCanvas);
    f.Operation("LoadLevel", &Fader::LoadLevel);
}

void Fader::Start() {
    if (FadingCanvas) FadingCanvas->SetEnabled(true);
    fading = false;
}

void Fader::Update() {
    if (!FadingCanvas) return;
    float& alpha = FadingCanvas->color.a;
    if (fading && alpha < 1.0f) alpha += kStepPerFrame;
    else if (!fading && alpha > 0.0f) alpha -= kStepPerFrame;
    FadingCanvas->gameObject()->SetActive(alpha > 0.0f && alpha <= 1.0f);
}

void Fader::LoadLevel(std::string lvl) { StartCoroutine(Loading(std::move(lvl))); }

engine::Routine Fader::Loading(std::string lvl) {
    fading = true;
    // Real time, so a stopped game clock does not hold up the change. The wait ignores the alpha:
    // at 30 frames a second it has moved about 0.6 by then.
    co_await engine::WaitForSecondsRealtime(1.0);
    engine().LoadScene(lvl);
    // The engine swaps the scene at the end of this frame; this fader goes with the old scene.
    co_await engine::WaitUntil([] { return false; });
}

void Fader::FadeToLevel(const std::string& lvl) {
    if (engine::Engine* engine = engine::Engine::Current())
        if (Fader* fader = engine->FindObjectOfType<Fader>()) fader->LoadLevel(lvl);
}

void Fader::LoadScene(engine::Engine& engine, const std::string& lvl) {
    if (Fader* fader = engine.FindObjectOfType<Fader>(); fader && fader->isActiveAndEnabled()) fader->LoadLevel(lvl);
    else engine.LoadScene(lvl);
}

}  // namespace tricircuit
