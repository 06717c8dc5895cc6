#pragma once
// A test engine with a headless input system installed, and helpers to press keys as SDL events.
#include <SDL2/SDL_events.h>

#include <string_view>

#include "platform/input/control_path.hpp"
#include "platform/input/input_system.hpp"
#include "support/engine_fixture.hpp"

namespace tricircuit::testing {

class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine().AddSubsystem(&input);
    }
    void TearDown() override {
        Engine().RemoveSubsystem(&input);
        EngineTest::TearDown();
    }

    // A key event as a window delivers it; seen from the next frame on.
    void Key(std::string_view name, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = static_cast<SDL_Scancode>(engine::KeyFromName(name));
        input.HandleEvent(e);
    }
    void Axis(SDL_GameControllerAxis axis, float value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 0;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = static_cast<Sint16>(value * 32767.0f);
        input.HandleEvent(e);
    }
    void PadButton(SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = 0;
        e.cbutton.button = static_cast<Uint8>(button);
        input.HandleEvent(e);
    }

    engine::InputSystem input;
};

}  // namespace tricircuit::testing
