// An SDL window of the 800 × 480 design size for the benchmarks, with a GL surface (OpenGL ES 2.0,
// 8-bit RGBA, no depth or stencil). SDL's offscreen video driver gives it an EGL pbuffer, so no
// display is needed; SDL_VIDEODRIVER in the environment still picks another driver (x11 under a
// virtual X server, through EGL as well). Every window of a run has the same driver and surface.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace bench {

class SdlWindow {
public:
    // withContext: a GLES2 context of its own, current, vsync off (for a GL renderer); without,
    // the window is left for an SDL_Renderer to make its context on. Null with the reason in error.
    static std::unique_ptr<SdlWindow> open(bool withContext, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    bool makeCurrent();    // its own context
    void swap();           // presents its own context's surface
    static std::string driver();   // the video driver's name

private:
    SdlWindow() = default;
    bool video_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

} // namespace bench
