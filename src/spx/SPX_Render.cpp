#include "spx/SPX_Render.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <array>

namespace {

// The linear part (a, b; c, d) of each code's placement, and its offset as multiples of the
// region's width and height.
struct Placement {
    float a, b, c, d;
    float txW, txH;   // tx = X + txW · W + txH · H
    float tyW, tyH;   // ty = Y + tyW · W + tyH · H
};

constexpr std::array<Placement, SPX_TRANS_COUNT> kPlacements {{
    {1, 0, 0, 1, 0, 0, 0, 0},     // 0: X, Y
    {1, 0, 0, -1, 0, 0, 0, 1},    // 1: X, Y + H
    {-1, 0, 0, 1, 1, 0, 0, 0},    // 2: X + W, Y
    {-1, 0, 0, -1, 1, 0, 0, 1},   // 3: X + W, Y + H
    {0, 1, 1, 0, 0, 0, 0, 0},     // 4: X, Y
    {0, 1, -1, 0, 0, 1, 0, 0},    // 5: X + H, Y
    {0, -1, 1, 0, 0, 0, 1, 0},    // 6: X, Y + W
    {0, -1, -1, 0, 0, 1, 1, 0},   // 7: X + H, Y + W
}};

} // namespace

engine::Affine SPX_PlacementMatrix(int transform, float X, float Y, float w, float h)
{
    const Placement& p = kPlacements[transform];
    engine::Affine m;
    m.a = p.a;
    m.b = p.b;
    m.c = p.c;
    m.d = p.d;
    m.tx = X + p.txW * w + p.txH * h;
    m.ty = Y + p.tyW * w + p.tyH * h;
    return m;
}

void SPX_DrawRegion(engine::Renderer& renderer, const engine::Texture& texture, float tx, float ty,
                    float w, float h, int transform, float x, float y, engine::Color4B color)
{
    if (!SPX_IsTransform(transform) || texture.width() <= 0 || texture.height() <= 0)
        return;
    const float tw = static_cast<float>(texture.width());
    const float th = static_cast<float>(texture.height());
    const float u0 = tx / tw, u1 = (tx + w) / tw;
    const float v0 = ty / th, v1 = (ty + h) / th;

    // The fan 1-2-3-4 in the region's own downward-y space, as its two triangles.
    const engine::Vertex v1st {{0, 0}, u0, v0, color};
    const engine::Vertex v2nd {{0, h}, u0, v1, color};
    const engine::Vertex v3rd {{w, h}, u1, v1, color};
    const engine::Vertex v4th {{w, 0}, u1, v0, color};
    const std::array<engine::Vertex, 6> fan {v1st, v2nd, v3rd, v1st, v3rd, v4th};

    renderer.pushMatrix();
    renderer.multiply(SPX_PlacementMatrix(transform, x, -y, w, h));
    renderer.scale(1, -1);
    renderer.triangles(&texture, fan.data(), fan.size());
    renderer.popMatrix();
}

void SPX_RenderTexture(engine::Renderer& renderer, const engine::Texture* texture, float x1, float y1,
                       float x2, float y2, int transform, float x, float y)
{
    if (texture)
        SPX_DrawRegion(renderer, *texture, x1, y1, x2 - x1, y2 - y1, transform, x, y, engine::Color4B());
}
