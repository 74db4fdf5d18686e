/*
 * Opens an SDL window with a GLES2 surface and, on request, a context of its own. open records
 * each thing in the object as soon as it exists, so a failure halfway returns null and the
 * destructor undoes just the steps that succeeded. makeCurrent and swap then serve the caller's
 * frames.
 */
#include "SdlWindow.h"

namespace bench {

std::unique_ptr<SdlWindow> SdlWindow::open(bool withContext, std::string& error)
{
    // SDL picks its video driver during initialisation, so the hint comes first. At default
    // priority it gives way to the environment variable.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_DEFAULT);
    // EGL on X11 too, as on the offscreen driver (two GLX contexts fail on a virtual X server).
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, "1", SDL_HINT_DEFAULT);
    std::unique_ptr<SdlWindow> made(new SdlWindow());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video does not start: ") + SDL_GetError();
        return nullptr;
    }
    // Set after a successful start, so the destructor's quit matches it. SDL counts starts of a
    // subsystem, and closing one window leaves video running for another.
    made->video_ = true;
    // GL attributes are global to SDL and shape the window's surface, so they are reset and set
    // before the window is created.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    made->window_ = SDL_CreateWindow("sniper_bench", 0, 0, 800, 480, SDL_WINDOW_OPENGL);
    if (!made->window_) {
        error = std::string("SDL opens no GL window on its ") + driver() + " driver: " + SDL_GetError();
        return nullptr;
    }
    if (withContext) {
        made->context_ = SDL_GL_CreateContext(made->window_);
        if (!made->context_) {
            error = std::string("SDL makes no OpenGL ES 2.0 context: ") + SDL_GetError();
            return nullptr;
        }
        if (!made->makeCurrent()) {
            error = std::string("the SDL window's context cannot be made current: ") + SDL_GetError();
            return nullptr;
        }
        // The interval belongs to the current context, hence after makeCurrent. Waiting for vsync
        // would hide the real frame time.
        SDL_GL_SetSwapInterval(0);
    }
    return made;
}

SdlWindow::~SdlWindow()
{
    // Taken down in the reverse order of creation: context, window, video.
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (video_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::makeCurrent()
{
    return context_ && SDL_GL_MakeCurrent(window_, context_) == 0;
}

void SdlWindow::swap()
{
    SDL_GL_SwapWindow(window_);
}

std::string SdlWindow::driver()
{
    const char* name = SDL_GetCurrentVideoDriver();
    // SDL returns null while video is not initialised, and a std::string must not be built from
    // that.
    return name ? name : "no";
}

} // namespace bench
