// The game's window as the desktop host asks SDL for it: an OpenGL ES 2.0 context, double
// buffered, 8 bits a colour; resizable, high-DPI where offered. Header only, so that the first
// frame's floor in bench/ opens the very same window without linking the game.
#pragma once

#include <SDL.h>

namespace hosts {

constexpr Uint32 kGameWindowFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

// Before SDL_CreateWindow.
inline void requestGameWindowContext()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

} // namespace hosts
