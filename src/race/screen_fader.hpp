#pragma once
// Screen fader: darkens the screen with a full-screen image and loads a scene once the screen has had a
// second to darken. The alpha moves 0.02 per rendered frame (a full fade takes 50 frames, whatever their
// length), so a freshly loaded scene whose image starts covered clears by itself.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/core/routine.hpp"
#include "platform/ui/image.hpp"

namespace engine {
class Engine;
}

namespace tricircuit {

class Fader : public engine::Component {
public:
    static constexpr float kStepPerFrame = 0.02f;

    // Designer fields
    engine::Image* FadingCanvas = nullptr;  // covers the screen; its alpha is the fade level (0 clear, 1 covered)

    // Bound by designers: fade out and load the named scene.
    void LoadLevel(std::string lvl);
    // The loaded scene's active fader fades to `lvl`; nothing happens without one.
    static void FadeToLevel(const std::string& lvl);
    // Scene changes of the menus: through the scene's fader when it has one, else at once.
    static void LoadScene(engine::Engine& engine, const std::string& lvl);

    bool fadingOut() const { return fading; }
    void Start() override;
    void Update() override;
    void DeclareFields(engine::FieldSet& f) override;

private:
    engine::Routine Loading(std::string lvl);
    bool fading = false;  // true while fading to cover
};

}  // namespace tricircuit
