// GLRenderer: the Renderer on OpenGL ES 2.0 (GLSL ES 1.00).
//
// Triangles gather into runs of one texture and blend mode, drawn in order when the clip changes
// and at the end of the frame. A quad joins the latest run it fits unless something submitted
// after that run overlaps it (a few runs are looked back over), so drawing it earlier changes no
// pixel and interleaved pictures that do not touch share a draw. What lies wholly outside the
// design area is not drawn at all. Blending is premultiplied alpha (ONE,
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

#include <array>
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
    bool uploadAhead(const Texture& texture) override;

    std::size_t drawCalls() const { return drawCalls_; }            // in the last frame
    std::size_t texturesDrawn() const { return texturesDrawn_; }    // distinct ones, in the last frame
    std::size_t textureUploads() const { return uploads_; }         // since construction
    bool ready() const { return program_ != 0; }                     // shaders built

    // Builds this renderer's shaders in the current context and draws one blended, textured quad
    // with them, then deletes all it made: the driver's one-time work (loading, its shader
    // compiler, its code generator) is then done for every context of the process. For a thread
    // of its own with an offscreen context, while the window is still opening. False when the
    // shaders do not build.
    static bool warmDriver();

protected:
    void onBeginFrame() override;
    void onEndFrame() override;
    void submit(const Texture* texture, BlendMode blend, const Vertex* vertices, std::size_t count) override;
    // The corners through the current matrix straight into their run: every sprite comes this way.
    void quad(const Texture* texture, const Vertex corners[4], BlendMode blend = BlendMode::Premultiplied) override;
    void clipChanged(const Rect* designRect) override;

private:
    struct DeviceTexture;
    struct GpuVertex {
        float x, y, u, v;
        Color4B color;   // r, g, b, a: one move where it is copied
    };
    using DeletionQueue = std::vector<std::pair<unsigned, unsigned>>;   // (texture name, generation)

    static unsigned linkProgram();   // the shaders, compiled and linked, their inputs bound; 0 on failure
    static void pointAttributes(std::size_t bufferOffset);   // vertices from the bound buffer at that offset
    bool buildDevice();
    void forgetDevice();
    void deletePendingTextures();
    std::shared_ptr<DeviceTexture> prepare(const Texture& texture);
    DeviceTexture* onDevice(const Texture& texture) const;   // up at its version and usable, else null
    bool upload(DeviceTexture& device, const Image& pixels);
    // Design-space bounds of what a run holds.
    // Inline: they run for every quad drawn.
    struct Box {
        float x0, y0, x1, y1;
        bool touches(const Box& o) const   // overlaps, or comes within a design point
        {
            return x0 < o.x1 + kTouchMargin && o.x0 < x1 + kTouchMargin && y0 < o.y1 + kTouchMargin &&
                   o.y0 < y1 + kTouchMargin;
        }
        static Box at(Point p) { return {p.x, p.y, p.x, p.y}; }
        Box unitedWith(const Box& o) const
        {
            return {x0 < o.x0 ? x0 : o.x0, y0 < o.y0 ? y0 : o.y0, x1 > o.x1 ? x1 : o.x1, y1 > o.y1 ? y1 : o.y1};
        }
        // Boxes closer than this (design points) count as touching, so that no pixel on a shared
        // edge can change hands when two draws swap places.
        static constexpr float kTouchMargin = 1;
    };
    // A quad or triangle as drawn (convex), or, once merged with others, only a box.
    struct Part {
        Box box;
        std::size_t corners;   // 3 or 4; 0 for a box alone
        std::array<Point, 4> shape;
        bool touches(const Box& o) const;
    };
    struct Run {
        std::shared_ptr<DeviceTexture> texture;   // null while the run is untextured only
        BlendMode blend = BlendMode::Premultiplied;
        std::vector<GpuVertex> vertices;
        Box bounds {};             // all of it
        std::vector<Part> parts;   // each quad or triangle; past kRunParts the last one grows
        // True when a box drawn after this run would overlap (or touch) something in it.
        bool covers(const Box& box) const;
        void take(const Point* corners, std::size_t count, const Box& box);   // 3 or 4 corners, their box
    };
    static Box boundsOf(const Vertex* vertices, std::size_t count)
    {
        Box box = Box::at(vertices[0].position);
        for (std::size_t i = 1; i < count; ++i)
            box = box.unitedWith(Box::at(vertices[i].position));
        return box;
    }
    // The run that takes these quads (opened when none may), with adding_ set for add(); null
    // when they draw nothing. The caller adds their boxes (Run::take) and vertices.
    Run* runFor(const Texture* texture, BlendMode blend, std::size_t quads, const Box& bounds);
    GpuVertex toGpu(const Run& run, const Vertex& in) const;   // as runFor's adding_ says
    GpuVertex toGpu(const Run& run, Point at, const Vertex& in) const;   // the same, at a design point
    void add(Run& run, const Vertex& in);
    void flush();                                    // draws every run, in order
    void dropRuns();
    void draw(const Run& run);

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

    std::vector<Run> runs_;                          // the first runCount_ are this frame's; kept for their storage
    std::size_t runCount_ = 0;
    const DeviceTexture* adding_ = nullptr;          // the texture of the quad being added, if any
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
