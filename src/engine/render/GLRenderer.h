// GLRenderer: the Renderer on OpenGL ES 2.0 (GLSL ES 1.00).
//
// Triangles join one batch in submission order; the batch is drawn when the texture, the blend
// mode or the clip changes, and at the end of the frame. Blending is premultiplied alpha (ONE,
// ONE_MINUS_SRC_ALPHA; additive ONE, ONE). Every uploaded texture carries white rows below its
// picture, so untextured triangles sample a white texel of whatever texture the batch holds and
// never break it; a batch of untextured triangles alone uses a shared white texture (so does one
// beside a picture as tall as the device allows, which has no room for the white rows).
// The design area is stretched over the whole surface (exact fit); the clip is a scissor box.
// Textures are uploaded from their premultiplied pixels on first use and again when their version
// changes; after contextLost() every device object is forgotten and rebuilt on the next frame.
// Every quad goes to GL as four vertices (a triangle as a quad whose last two corners meet) with
// 8-bit colours, drawn through one index buffer made once; the vertices of each draw go into one
// long-lived vertex buffer, one draw after the other, and the buffer is renewed only when full.
//
// The GL context must be current for every call, the destructor included. The renderer draws into
// whatever framebuffer the host has bound.
#pragma once

#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

class GLRenderer : public Renderer {
public:
    GLRenderer();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // The bound framebuffer, rows top to bottom, straight alpha. Call it after the frame and
    // before the host presents the surface.
    bool readPixels(Image& out) override;
    void contextLost() override;

    std::size_t drawCalls() const { return drawCalls_; }            // in the last frame
    std::size_t texturesDrawn() const { return texturesDrawn_; }    // distinct ones, in the last frame
    std::size_t textureUploads() const { return uploads_; }         // since construction
    bool ready() const { return program_ != 0; }                     // shaders built

protected:
    void onBeginFrame() override;
    void onEndFrame() override;
    void submit(const Texture* texture, BlendMode blend, const Vertex* vertices, std::size_t count) override;
    void submitQuad(const Texture* texture, BlendMode blend, const Vertex corners[4]) override;
    void clipChanged(const Rect* designRect) override;

private:
    struct DeviceTexture;
    struct GpuVertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    using DeletionQueue = std::vector<std::pair<unsigned, unsigned>>;   // (texture name, generation)

    bool buildDevice();
    void forgetDevice();
    void deletePendingTextures();
    std::shared_ptr<DeviceTexture> prepare(const Texture& texture);
    bool upload(DeviceTexture& device, const Image& pixels);
    // Readies the batch for quads of this texture and blend; false when they draw nothing.
    bool batchFor(const Texture* texture, BlendMode blend, std::size_t quads);
    void add(const Vertex& in);
    void flush();

    unsigned generation_;
    unsigned program_ = 0;
    unsigned buffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::size_t bufferUsed_ = 0;                     // bytes of buffer_ drawn from since it was renewed
    unsigned whiteTexture_ = 0;
    int maxTextureSize_ = 0;
    bool deviceFailed_ = false;        // shaders would not build in this generation
    bool framePresent_ = false;        // a frame was drawn in this generation
    std::unordered_set<unsigned> liveTextures_;
    std::shared_ptr<DeletionQueue> deletions_;

    std::vector<GpuVertex> batch_;
    std::shared_ptr<DeviceTexture> batchTexture_;   // null while the batch is untextured only
    const DeviceTexture* adding_ = nullptr;          // the texture of the quad being added, if any
    BlendMode batchBlend_ = BlendMode::Premultiplied;
    bool scissorOn_ = false;
    Rect scissor_;                                   // surface pixels, while on
    std::vector<uint8_t> scratch_;

    std::size_t drawCalls_ = 0;
    std::size_t frameDrawCalls_ = 0;
    std::vector<unsigned> frameTextures_;
    std::size_t texturesDrawn_ = 0;
    std::size_t uploads_ = 0;
};

} // namespace engine
