/*
 * Moves geometry from a node's own space into design space and hands it to a backend through
 * virtual hooks. The matrix is applied on the CPU, so later matrix changes leave submitted
 * vertices alone. Clips sit on their own stack, untouched by the matrices, and clipChanged reports
 * the one in force. NullRenderer fills in the hooks by recording triangles together with their
 * clip.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Rect intersection(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.minX(), b.minX());
    const float y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX());
    const float y1 = std::min(a.maxY(), b.maxY());
    // Rectangles that lie apart give an empty result, not a negative size: x 0..10 against 20..30
    // gives x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

} // namespace

void Renderer::beginFrame(int surfaceWidth, int surfaceHeight)
{
    surfaceWidth_ = surfaceWidth;
    surfaceHeight_ = surfaceHeight;
    stack_.resize(1);
    stack_[0] = Affine::identity();
    clips_.clear();
    onBeginFrame();
    clipChanged(nullptr);
}

void Renderer::endFrame()
{
    onEndFrame();
}

void Renderer::pushMatrix()
{
    stack_.push_back(stack_.back());
}

void Renderer::pushMatrix(const Affine& transform)
{
    const Affine combined = stack_.back() * transform;
    stack_.push_back(combined);
}

void Renderer::popMatrix()
{
    // The bottom matrix stays, so top() has an element even after one pop too many.
    if (stack_.size() > 1)
        stack_.pop_back();
}

void Renderer::multiply(const Affine& transform)
{
    // The new transform reaches points first: from identity, scale(2, 2) and then translate(10, 0)
    // moves them by 20.
    stack_.back() = stack_.back() * transform;
}

void Renderer::translate(float x, float y)
{
    multiply(Affine::translation(x, y));
}

void Renderer::scale(float sx, float sy)
{
    multiply(Affine::scaling(sx, sy));
}

void Renderer::triangles(const Texture* texture, const Vertex* vertices, std::size_t count, BlendMode blend)
{
    count -= count % 3;
    if (count == 0)
        return;
    const Affine& m = top();
    // Reusing scratch_ saves an allocation per call; the next call overwrites it, so submit must
    // use or copy the vertices before returning.
    scratch_.assign(vertices, vertices + count);
    for (Vertex& v : scratch_)
        v.position = m.apply(v.position);
    submit(texture, blend, scratch_.data(), count);
}

void Renderer::quad(const Texture* texture, const Vertex corners[4], BlendMode blend)
{
    const Affine& m = top();
    Vertex design[4] = {corners[0], corners[1], corners[2], corners[3]};
    for (Vertex& v : design)
        v.position = m.apply(v.position);
    submitQuad(texture, blend, design);
}

void Renderer::submitQuad(const Texture* texture, BlendMode blend, const Vertex corners[4])
{
    const Vertex six[6] = {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]};
    submit(texture, blend, six, 6);
}

void Renderer::beginClip(const Rect& designRect)
{
    clips_.push_back(clips_.empty() ? designRect : intersection(clips_.back(), designRect));
    clipChanged(&clips_.back());
}

void Renderer::endClip()
{
    if (!clips_.empty())
        clips_.pop_back();
    clipChanged(clips_.empty() ? nullptr : &clips_.back());
}

Rect Renderer::clipToSurface(const Rect& r) const
{
    const float sx = surfaceWidth_ / kDesignWidth;
    const float sy = surfaceHeight_ / kDesignHeight;
    // Edges are rounded, not the size: with sx = 1.5, x 1..3 becomes 1.5..4.5 and then 1..5, width
    // 4.
    const float x0 = std::floor(r.minX() * sx), y0 = std::floor(r.minY() * sy);
    const float x1 = std::ceil(r.maxX() * sx), y1 = std::ceil(r.maxY() * sy);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Renderer::readPixels(Image& out)
{
    out = {};
    return false;
}

void NullRenderer::onBeginFrame()
{
    triangles_.clear();
}

void NullRenderer::submit(const Texture* texture, BlendMode blend, const Vertex* vertices, std::size_t count)
{
    for (std::size_t i = 0; i + 2 < count; i += 3)
        triangles_.push_back({{vertices[i], vertices[i + 1], vertices[i + 2]}, texture, blend, clipped_, clip_});
}

void NullRenderer::clipChanged(const Rect* designRect)
{
    clipped_ = designRect != nullptr;
    // Copied, because designRect points into the clip stack, which later calls change.
    clip_ = designRect ? *designRect : Rect();
}

} // namespace engine
