// The floor of the first window frame: a trivial SDL2 program that opens a window as the game's
// window host does (same size, flags and GL attributes, from the host's own header), clears it,
// presents one frame and says when, from the process start, as `sniper --time-first-frame` does.
#include "hosts/common/StartupTime.h"
#include "hosts/desktop/GameWindow.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdio>

int main(int, char**)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "first_window: %s\n", SDL_GetError());
        return 1;
    }
    hosts::requestGameWindowContext();
    SDL_Window* window = SDL_CreateWindow("first", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 768,
                                          hosts::kGameWindowFlags);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "first_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(1);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
    std::printf("%s\n", hosts::firstFrameLine().c_str());
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
