// Drawing of a texture region with an orientation code, in the current space of the renderer.
// File units have y growing downward; the node space y upward. A region of W × H placed at file
// point (x, y) with code 0 spans node x from x to x + W and node y from -y - H to -y.
#pragma once

#include "spx/SPX_Transform.h"

#include "engine/core/Geometry.h"

namespace engine {
class Renderer;
class Texture;
}

// The region (x1, y1)-(x2, y2) of texture (pixels, y downward) at (x, y) with the transform. A
// null texture or a code outside 0..7 draws nothing.
void SPX_RenderTexture(engine::Renderer& renderer, const engine::Texture* texture, float x1, float y1,
                       float x2, float y2, int transform, float x, float y);

// The region (tx, ty, w, h) of texture placed at X = x, Y = -y with the transform, as one fan of
// four vertices in the given colour (premultiplied).
void SPX_DrawRegion(engine::Renderer& renderer, const engine::Texture& texture, float tx, float ty,
                    float w, float h, int transform, float x, float y, engine::Color4B color);

// The placement matrix of a transform for a region of w × h whose corner goes to (X, Y) in node
// space; it maps the region's own upward-y space (u, -v) into node space.
engine::Affine SPX_PlacementMatrix(int transform, float X, float Y, float w, float h);
