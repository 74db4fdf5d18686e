// The anchor program: the quad field drawn with plain GLES2 calls into the bound framebuffer, one
// array of six vertices a quad uploaded and drawn once a frame. No engine code is involved.
#pragma once

#include "engine/render/Image.h"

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
    unsigned program_ = 0, buffer_ = 0, texture_ = 0;
    std::vector<Vertex> vertices_;
};

} // namespace bench
