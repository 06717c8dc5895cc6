#pragma once
// The SDL window and its GL context: a resizable window with vsync, or a hidden one on SDL's offscreen
// video driver (EGL on Mesa) when no display is wanted. Window events (resize, full-screen keys, close)
// are watched as SDL queues them, so whoever polls the SDL queue (the input back-end) still sees them all.
#include <string>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

namespace engine {

class GlWindow {
public:
    GlWindow() = default;
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
    ~GlWindow();

    // Opens the window and makes its context current; false and the reason in *error on failure.
    bool Open(const std::string& title, int width, int height, bool offscreen, bool vsync, bool fullscreen,
              std::string* error);
    void Swap();
    glm::ivec2 drawableSize() const;
    bool isGles() const { return gles_; }
    bool offscreen() const { return offscreen_; }
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    bool closeRequested() const { return closeRequested_; }

private:
    static int WatchEvents(void* self, SDL_Event* event);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool gles_ = false;
    bool offscreen_ = false;
    bool fullscreen_ = false;
    bool closeRequested_ = false;
    bool videoStarted_ = false;
};

}  // namespace engine
