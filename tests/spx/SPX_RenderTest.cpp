/*
 * Draws sprites built from small in-memory files into a recording renderer and compares the
 * recorded triangles with positions worked out separately. A tile becomes a quad of two triangles;
 * file coordinates grow downward and node coordinates upward, so y changes sign on the way. An
 * element's code moves the quad's corners while their texture coordinates stay with them. The
 * sprite's own mirror, node transform, opacity and clip come on top.
 */
#include "SpriteFixture.h"

#include "spx/SPX_Render.h"

#include "engine/scene/Node.h"

#include <array>
#include <cmath>
#include <functional>

namespace {

using spx_test::File;

constexpr float W = 16, H = 8;    // the soldier's tile 0, cut at (4, 2) from a 64 × 32 texture
constexpr float TX = 4, TY = 2;
constexpr float TW = 64, TH = 32;
constexpr float X = 10, Y = -20;  // its element sits at (10, 20) in the file

// Where each code puts the quad's point (u, v) of its own downward-y space, in node space.
engine::Point Placed(int code, float u, float v)
{
    // Codes 0 to 3 keep u along x; codes 4 to 7 run it along y, so the tile stands 16 high and 8
    // wide. Odd codes reverse v and shift by H: code 0 covers y from -28 to -20, but code 1 covers
    // -12 to -4, so the box is not kept.
    switch (code) {
    case 0: return {X + u, Y - v};
    case 1: return {X + u, Y + H + v};
    case 2: return {X + W - u, Y - v};
    case 3: return {X + W - u, Y + H + v};
    case 4: return {X - v, Y + u};
    case 5: return {X + H + v, Y + u};
    case 6: return {X - v, Y + W - u};
    default: return {X + H + v, Y + W - u};
    }
}

// Texture coordinates are fractions of the whole texture: the tile's right edge is (4 + 16) / 64 =
// 0.3125.
struct Corner {
    float u, v;    // in the quad
    float s, t;    // texture coordinates
};

// The fan 1-2-3-4 of the quad.
const std::array<Corner, 4> kFan {{
    {0, 0, TX / TW, TY / TH},
    {0, H, TX / TW, (TY + H) / TH},
    {W, H, (TX + W) / TW, (TY + H) / TH},
    {W, 0, (TX + W) / TW, TY / TH},
}};

void ExpectVertex(const engine::Vertex& got, const engine::Point& at, const Corner& c, const char* where)
{
    EXPECT_NEAR(got.position.x, at.x, 1e-4) << where;
    EXPECT_NEAR(got.position.y, at.y, 1e-4) << where;
    // The vertex's u and v are texture coordinates, so they pair with s and t, not with the
    // corner's u and v.
    EXPECT_FLOAT_EQ(got.u, c.s) << where;
    EXPECT_FLOAT_EQ(got.v, c.t) << where;
    EXPECT_EQ(got.color, (engine::Color4B{255, 255, 255, 255})) << where;
}

// Axis-aligned box of the recorded triangles.
engine::Rect Box(const std::vector<engine::NullRenderer::Triangle>& triangles)
{
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& t : triangles)
        for (const auto& v : t.vertices) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

File OneTile(int transform)
{
    File f = spx_test::soldier();
    for (auto& frame : f.frames)
        frame.elements = {{0, 0, transform, 10, 20}};
    return f;
}

class SPX_Render : public spx_test::SpriteFixture {};

TEST_F(SPX_Render, TilePlacementUnderEveryCode)
{
    for (int code = 0; code < SPX_TRANS_COUNT; ++code) {
        SCOPED_TRACE(code);
        auto sprite = Make(OneTile(code));
        ASSERT_TRUE(sprite);
        const auto& tris = Draw(*sprite);
        ASSERT_EQ(tris.size(), 2u);
        EXPECT_EQ(tris[0].texture, texture.get());
        // Fan order: (1, 2, 3) then (1, 3, 4).
        const std::array<std::array<int, 3>, 2> order {{{0, 1, 2}, {0, 2, 3}}};
        for (std::size_t t = 0; t < 2; ++t)
            for (std::size_t k = 0; k < 3; ++k) {
                const Corner& c = kFan[static_cast<std::size_t>(order[t][k])];
                ExpectVertex(tris[t].vertices[k], Placed(code, c.u, c.v), c, "vertex");
            }
    }
}

TEST_F(SPX_Render, CodesZeroAndTwoKeepTheFileBox)
{
    for (int code : {0, 2}) {
        auto sprite = Make(OneTile(code));
        const auto& tris = Draw(*sprite);
        EXPECT_EQ(Box(tris), engine::Rect(10, -28, 16, 8)) << code;
        // Mirrored: the left edge shows the tile's right texture column.
        const engine::Vertex& first = tris[0].vertices[0];
        // The first vertex keeps the tile's left texture column and moves to 10 + 16 = 26 under
        // code 2: mirroring moves positions, not texture coordinates.
        EXPECT_FLOAT_EQ(first.position.x, code == 0 ? 10 : 26);
        EXPECT_FLOAT_EQ(first.u, TX / TW);
    }
}

TEST_F(SPX_Render, OnlyTransformTwoMirrorsTheWholeSprite)
{
    for (int code = 0; code < SPX_TRANS_COUNT; ++code) {
        auto sprite = Make(OneTile(0));
        sprite->SetTransform(code);
        // The sprite's code 2 mirrors about the node's origin: x from 10 to 26 becomes -26 to -10.
        // The other codes leave the drawing where it was.
        EXPECT_EQ(Box(Draw(*sprite)), code == 2 ? engine::Rect(-26, -28, 16, 8) : engine::Rect(10, -28, 16, 8))
            << code;
    }
}

TEST_F(SPX_Render, ElementsDrawInFileOrderAndSkipWhatHasNoPicture)
{
    File f = spx_test::soldier();
    f.bitmaps = {{0, 0, 0}, {1, 0, 0}};
    spx_test::TileSet second;
    second.bitmapId = 1;
    second.tiles = {{0, 0, 2, 2}};
    spx_test::TileSet grid;
    grid.mode = 1;
    f.tileSets.push_back(second);
    f.tileSets.push_back(grid);
    // An element is tile set, tile, code, x, y. The x values are 100 apart, so the drawn list
    // shows which elements were skipped.
    f.frames[0].elements = {{0, 0, 0, 0, 0}, {1, 0, 0, 100, 0}, {2, 3, 0, 200, 0}, {0, 1, 0, 300, 0}};
    auto sprite = Make(f);
    ASSERT_TRUE(sprite);

    auto xs = [](const std::vector<engine::NullRenderer::Triangle>& tris) {
        std::vector<float> out;
        for (std::size_t i = 0; i < tris.size(); i += 2)
            out.push_back(tris[i].vertices[0].position.x);
        return out;
    };
    // The grid-mode element draws nothing.
    EXPECT_EQ(xs(Draw(*sprite)), (std::vector<float>{0, 100, 300}));
    // Bitmap 1's image is missing: its tile is skipped, the others still draw.
    data->bitmaps[1].texture = nullptr;
    // Textures are looked up at draw time, so clearing one in the data affects a sprite already
    // made.
    EXPECT_EQ(xs(Draw(*sprite)), (std::vector<float>{0, 300}));
    data->bitmaps[0].texture = nullptr;
    EXPECT_TRUE(Draw(*sprite).empty());
}

TEST_F(SPX_Render, NodeTransformOpacityAndClip)
{
    auto sprite = Make(OneTile(0));
    engine::Ref<engine::Node> parent(engine::Node::create());
    parent->setPosition(100, 50);
    parent->addChild(sprite.get());
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(300, 200);
    sprite->setScale(2);
    sprite->setOpacity(128);
    sprite->clip = true;
    // Adding the parent's (100, 50) gives 105.7 and 56.2, cut to 105 and 56; the size is cut from
    // 100.9 and 50.5 to 100 and 50. The sprite's own position and scale play no part.
    sprite->clipRect = engine::Rect(5.7f, 6.2f, 100.9f, 50.5f);

    renderer.beginFrame(800, 480);
    parent->visit(renderer, 255);
    renderer.endFrame();
    const auto& tris = renderer.recorded();
    ASSERT_EQ(tris.size(), 2u);
    // Node space (10, -28)..(26, -20), scaled by 2 about the node's origin at (400, 250).
    EXPECT_EQ(Box(tris), engine::Rect(420, 194, 32, 16));
    // White at opacity 128 gives 128 in the colour channels as well as in alpha, so the colour is
    // premultiplied.
    EXPECT_EQ(tris[0].vertices[0].color, (engine::Color4B{128, 128, 128, 128}));
    EXPECT_TRUE(tris[0].clipped);
    // The clip origin is taken to design space through the parent, then truncated.
    EXPECT_EQ(tris[0].clip, engine::Rect(105, 56, 100, 50));
}

TEST_F(SPX_Render, RenderTextureDrawsARegion)
{
    renderer.beginFrame(800, 480);
    // The region is given by its corners, (4, 2) to (20, 10), then come the code and the file
    // position. The next two calls add no triangles: one has no texture, the other a code past 7.
    SPX_RenderTexture(renderer, texture.get(), 4, 2, 20, 10, 5, 10, 20);
    SPX_RenderTexture(renderer, nullptr, 4, 2, 20, 10, 0, 10, 20);
    SPX_RenderTexture(renderer, texture.get(), 4, 2, 20, 10, 8, 10, 20);
    renderer.endFrame();
    const auto& tris = renderer.recorded();
    ASSERT_EQ(tris.size(), 2u);
    ExpectVertex(tris[0].vertices[1], Placed(5, 0, H), kFan[1], "vertex 2");
    ExpectVertex(tris[1].vertices[2], Placed(5, W, 0), kFan[3], "vertex 4");
}

} // namespace
