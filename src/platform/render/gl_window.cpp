/*
 * Starts SDL video, tries GL 3.3 core and then GLES 3.0 until a window and its context both exist,
 * and takes everything down again in the destructor. Open must succeed before Swap or drawableSize
 * are used, since they pass window_ straight to SDL. From then on state also changes from outside:
 * SDL calls the event watch as events are queued, and the watch records close requests and toggles
 * full screen.
 */
#include "platform/render/gl_window.hpp"

#include <epoxy/gl.h>

namespace engine {

GlWindow::~GlWindow() {
    // The watch holds a raw pointer to this object, so it goes first. A failed Open leaves window_
    // null, so a set window_ means the watch was added.
    if (window_) SDL_DelEventWatch(&GlWindow::WatchEvents, this);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GlWindow::Open(const std::string& title, int width, int height, bool offscreen, bool vsync, bool fullscreen,
                    std::string* error) {
    offscreen_ = offscreen;
    // SDL chooses its video driver while the subsystem starts, so the hint must come before that
    // call.
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = std::string("SDL video could not start: ") + SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (offscreen) flags |= SDL_WINDOW_HIDDEN;
    else flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    fullscreen_ = fullscreen && !offscreen;

    // Desktop GL 3.3 core first; GLES 3.0 where only that exists (the shaders suit both).
    struct Attempt {
        int profile, major, minor;
        bool gles;
    };
    for (const Attempt& a :
         {Attempt{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}, Attempt{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}}) {
        // SDL reads these attributes when it creates the window and context, so each attempt sets
        // them first and makes a new window.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // all drawing goes to our own framebuffer
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!window_) continue;
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            gles_ = a.gles;
            break;
        }
        SDL_DestroyWindow(window_);
        // Cleared so that neither the check after the loop nor the destructor sees a destroyed
        // window.
        window_ = nullptr;
    }
    if (!window_ || !context_) {
        *error = std::string("no OpenGL 3.3 or OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (!offscreen) SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    SDL_AddEventWatch(&GlWindow::WatchEvents, this);
    return true;
}

int GlWindow::WatchEvents(void* self, SDL_Event* event) {
    auto* w = static_cast<GlWindow*>(self);
    if (event->type == SDL_QUIT) w->closeRequested_ = true;
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_CLOSE &&
        event->window.windowID == SDL_GetWindowID(w->window_))
        w->closeRequested_ = true;
    // Repeats are skipped, or holding the key down would flip the mode back and forth.
    if (event->type == SDL_KEYDOWN && !event->key.repeat) {
        const SDL_Keycode key = event->key.keysym.sym;
        const bool alt = (event->key.keysym.mod & KMOD_ALT) != 0;
        if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) w->SetFullscreen(!w->fullscreen_);
    }
    return 0;
}

void GlWindow::Swap() {
    if (!offscreen_) SDL_GL_SwapWindow(window_);
}

glm::ivec2 GlWindow::drawableSize() const {
    int w = 0, h = 0;
    // This size is in pixels and can exceed the window's size on high-DPI displays.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void GlWindow::SetFullscreen(bool on) {
    if (offscreen_ || on == fullscreen_) return;
    // The flag follows only a successful switch, so it keeps matching the window.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

}  // namespace engine
