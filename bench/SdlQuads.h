// The second anchor program: the quad field drawn with SDL2's own 2D renderer (its GLES2 back end,
// batching on) into an SDL window, premultiplied blending, the same picture as the engine draws.
// Only SDL calls; no engine code is involved.
#pragma once

#include "engine/render/Image.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace bench {

class SdlQuads {
public:
    enum class Call {
        CopyEx,     // one SDL_RenderCopyExF a quad: SDL's sprite call, it rotates the quad itself
        Geometry,   // the corners turned here, all quads in one SDL_RenderGeometry
    };

    // A renderer on the window (which must have no GL context of its own); null with the reason.
    static std::unique_ptr<SdlQuads> create(SDL_Window* window, const engine::Image& straightPicture,
                                            std::string& error);
    ~SdlQuads();
    SdlQuads(const SdlQuads&) = delete;
    SdlQuads& operator=(const SdlQuads&) = delete;

    // Clears, draws the field, reads one pixel back (which waits for the frame) and presents.
    void drawFrame(long frame, float side, Call call);
    // The whole frame just drawn, rows top to bottom, straight RGBA bytes as SDL reads them.
    bool readFrame(std::vector<uint8_t>& rgba);

private:
    SdlQuads() = default;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace bench
