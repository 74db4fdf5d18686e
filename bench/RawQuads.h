// The anchor program: the quad field drawn with plain GLES2 calls into the bound framebuffer, in
// the engine renderer's own layout: four vertices a quad with 8-bit colours, one index buffer made
// once, and the vertices of a frame appended to one long-lived buffer (fresh storage when it is
// full). No engine code is involved.
#pragma once

#include "engine/render/Image.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

class RawQuads {
public:
    explicit RawQuads(const engine::Image& straightPicture);
    ~RawQuads();
    RawQuads(const RawQuads&) = delete;
    RawQuads& operator=(const RawQuads&) = delete;

    void drawFrame(long frame, float side);   // clears and draws; glFinish is the caller's

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    unsigned program_ = 0, buffer_ = 0, indexBuffer_ = 0, texture_ = 0;
    std::size_t bufferUsed_ = 0;   // bytes of the vertex buffer's storage taken
    std::vector<Vertex> vertices_;
};

} // namespace bench
