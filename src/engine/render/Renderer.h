// Renderer: what every node draws through.
//
// A matrix stack maps the current node's own space to design space (800 × 480, origin
// bottom-left, y up). Triangles are submitted in the current space with texture coordinates and a
// premultiplied colour; the base class transforms them by the top of the stack and hands them on
// in design points, in submission order. A null texture means the white texel, so untextured
// quads batch with sprites. The clip is a scissor rectangle in design points.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"

#include <cstddef>
#include <vector>

namespace engine {

class Texture;

enum class BlendMode { Premultiplied, Additive };

struct Vertex {
    Point position;    // current space on submission, design space once handed on
    float u = 0;       // texture coordinates, 0..1, (0, 0) the top-left of the texture
    float v = 0;
    Color4B color;     // premultiplied by its alpha
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Starts a frame on a surface of the given pixel size: clears it, resets the stack to design
    // space and drops the clip.
    void beginFrame(int surfaceWidth, int surfaceHeight);
    void endFrame();
    int surfaceWidth() const { return surfaceWidth_; }
    int surfaceHeight() const { return surfaceHeight_; }

    // Matrix stack.
    void pushMatrix();
    void pushMatrix(const Affine& transform);   // a new top = top ∘ transform, in one step
    void popMatrix();
    void multiply(const Affine& transform);   // top = top ∘ transform
    void translate(float x, float y);
    void scale(float sx, float sy);
    const Affine& top() const { return stack_.back(); }

    // count vertices, three per triangle, in the current space.
    void triangles(const Texture* texture, const Vertex* vertices, std::size_t count,
                   BlendMode blend = BlendMode::Premultiplied);
    // Four corners in order: bottom-left, bottom-right, top-right, top-left. A renderer may take
    // them from the current space itself, in one pass, drawing what submitQuad would be handed.
    virtual void quad(const Texture* texture, const Vertex corners[4], BlendMode blend = BlendMode::Premultiplied);

    // Scissor in design points; clips nest as intersections.
    void beginClip(const Rect& designRect);
    void endClip();
    // Design rectangle → surface pixels (origin bottom-left), rounded outward.
    Rect clipToSurface(const Rect& designRect) const;

    // The last frame's pixels, rows top to bottom, straight alpha. False without a picture.
    virtual bool readPixels(Image& out);
    // Drops every device object; the next frame rebuilds shaders and re-uploads textures.
    virtual void contextLost() {}
    // Between frames: puts a picture whose pixels are ready on the device before it is first
    // drawn. False when there was nothing to do (already there, not decoded yet, or a renderer
    // without a device).
    virtual bool uploadAhead(const Texture&) { return false; }

protected:
    virtual void onBeginFrame() {}
    virtual void onEndFrame() {}
    // Vertices in design space; count is a multiple of 3.
    virtual void submit(const Texture* texture, BlendMode blend, const Vertex* vertices, std::size_t count) = 0;
    // Four corners in design space, in the order quad() takes them: the triangles (0, 1, 2) and
    // (0, 2, 3). By default handed on as those two triangles.
    virtual void submitQuad(const Texture* texture, BlendMode blend, const Vertex corners[4]);
    // The clip changed: null for none, else the rectangle in design points.
    virtual void clipChanged(const Rect* designRect) = 0;

private:
    int surfaceWidth_ = 800;
    int surfaceHeight_ = 480;
    std::vector<Affine> stack_ {Affine::identity()};
    std::vector<Rect> clips_;
    std::vector<Vertex> scratch_;
};

// Draws nothing and records every submitted triangle of the current frame, for tests.
class NullRenderer : public Renderer {
public:
    struct Triangle {
        Vertex vertices[3];      // design space
        const Texture* texture;
        BlendMode blend;
        bool clipped;
        Rect clip;               // design points, when clipped
    };

    const std::vector<Triangle>& recorded() const { return triangles_; }
    std::size_t framesDrawn() const { return frames_; }

protected:
    void onBeginFrame() override;
    void onEndFrame() override { ++frames_; }
    void submit(const Texture* texture, BlendMode blend, const Vertex* vertices, std::size_t count) override;
    void clipChanged(const Rect* designRect) override;

private:
    std::vector<Triangle> triangles_;
    bool clipped_ = false;
    Rect clip_;
    std::size_t frames_ = 0;
};

} // namespace engine
