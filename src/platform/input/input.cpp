/*
 * Forwards static reads and writes to whatever input system is current at the moment of the call.
 * Named axes, buttons and virtual controls go to the system itself, while keys, mouse, touches and
 * screen size are read from its state. Presses and releases of keys and mouse buttons are found by
 * comparing that state with the one before.
 */
#include "platform/input/input.hpp"

#include "platform/input/input_system.hpp"

namespace engine {
namespace {

// Looked up again for every call; the pointer leads into the current system, so don't keep it
// beyond the read.
const InputState* State() {
    const InputSystem* s = InputSystem::Current();
    return s ? &s->state() : nullptr;
}

}  // namespace

float Input::GetAxis(std::string_view name) {
    InputSystem* s = InputSystem::Current();
    return s ? s->GetAxis(name) : 0.0f;
}

bool Input::GetButton(std::string_view name) {
    InputSystem* s = InputSystem::Current();
    return s && s->GetButton(name);
}

bool Input::GetButtonDown(std::string_view name) {
    InputSystem* s = InputSystem::Current();
    return s && s->GetButtonDown(name);
}

bool Input::GetButtonUp(std::string_view name) {
    InputSystem* s = InputSystem::Current();
    return s && s->GetButtonUp(name);
}

bool Input::GetKey(std::string_view key) {
    const InputState* s = State();
    return s && s->Key(KeyFromName(key));
}

// A held key satisfies Key and KeyBefore alike, so only the change from up to down gives true.
bool Input::GetKeyDown(std::string_view key) {
    const InputState* s = State();
    const int k = KeyFromName(key);
    return s && s->Key(k) && !s->KeyBefore(k);
}

bool Input::GetKeyUp(std::string_view key) {
    const InputState* s = State();
    const int k = KeyFromName(key);
    return s && !s->Key(k) && s->KeyBefore(k);
}

bool Input::GetMouseButton(int button) {
    const InputState* s = State();
    return s && s->MouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    const InputState* s = State();
    return s && s->MouseButton(button) && !s->MouseButtonBefore(button);
}

bool Input::GetMouseButtonUp(int button) {
    const InputState* s = State();
    return s && !s->MouseButton(button) && s->MouseButtonBefore(button);
}

glm::vec2 Input::mousePosition() {
    const InputState* s = State();
    return s ? s->mousePosition() : glm::vec2(0.0f);
}

int Input::touchCount() {
    const InputState* s = State();
    return s ? static_cast<int>(s->touches().size()) : 0;
}

// Valid indices run from 0 to touchCount() - 1; negatives are rejected before the cast to an
// unsigned index.
Touch Input::GetTouch(int index) {
    const InputState* s = State();
    if (!s || index < 0 || index >= static_cast<int>(s->touches().size())) return Touch{};
    return s->touches()[static_cast<std::size_t>(index)];
}

// The fallback is a usable size and not 0, so a caller may divide by it.
glm::ivec2 Input::screenSize() {
    const InputState* s = State();
    return s ? s->screenSize() : glm::ivec2(1280, 720);
}

void Input::SetVirtual(const std::string& name, float value) {
    if (InputSystem* s = InputSystem::Current()) s->SetVirtual(name, value);
}

void Input::SetVirtual(const std::string& name, glm::vec2 value) {
    if (InputSystem* s = InputSystem::Current()) s->SetVirtual(name, value);
}

void Input::ReleaseAllVirtual() {
    if (InputSystem* s = InputSystem::Current()) s->ReleaseAllVirtual();
}

}  // namespace engine
