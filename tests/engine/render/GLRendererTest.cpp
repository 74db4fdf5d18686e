// The GL renderer on raw triangles: colours, blending, textures, exact fit, clip, batching,
// re-uploads and the loss of the context.
#include "GLTestSupport.h"
#include "PictureBytes.h"

#include "engine/core/Files.h"
#include "engine/core/ReleasePool.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

#include "support/TempDir.h"
#include "support/TestData.h"

#include <GLES2/gl2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

namespace {

using engine::BlendMode;
using engine::Color4B;
using engine::Image;
using engine::Rect;
using engine::Ref;
using engine::Renderer;
using engine::Texture;
using engine::Vertex;
using render_test::designPixel;
using render_test::near;
using render_test::OffscreenRig;
using render_test::paint;
using render_test::Rgba;
using render_test::show;

// A quad over r in the current space, the whole texture, one premultiplied colour.
void quad(Renderer& renderer, const Texture* texture, const Rect& r, Color4B color = {},
          BlendMode blend = BlendMode::Premultiplied)
{
    // The corners run anticlockwise from the lower left. The y axis points up while v = 0 is the
    // top row of a picture, so the lower corners carry v = 1; swapping them would turn each
    // picture upside down. Without a texture the quad shows its plain colour.
    const Vertex corners[4] = {
        {{r.minX(), r.minY()}, 0, 1, color},
        {{r.maxX(), r.minY()}, 1, 1, color},
        {{r.maxX(), r.maxY()}, 1, 0, color},
        {{r.minX(), r.maxY()}, 0, 0, color},
    };
    renderer.quad(texture, corners, blend);
}

// A band ten points wide from (100, 100) to (310, 300), as two triangles.
void diagonalStrip(Renderer& renderer, const Texture* texture)
{
    // At height y the band covers x from y to y + 10, so it fills only a sliver of its bounding
    // box, 100 .. 310 × 100 .. 300. The batching cases use that difference.
    const Vertex band[6] = {
        {{100, 100}, 0, 1, {}}, {{110, 100}, 1, 1, {}}, {{310, 300}, 1, 0, {}},
        {{100, 100}, 0, 1, {}}, {{310, 300}, 1, 0, {}}, {{300, 300}, 0, 0, {}},
    };
    renderer.triangles(texture, band, 6);
}

// Red top-left, green top-right, blue bottom-left, white bottom-right.
Image quadrants()
{
    return paint(2, 2, [](int x, int y) {
        static const Color4B colours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
        // Row 0 is the top of the picture, so indices 0 and 1 are the upper pair of colours.
        return colours[y * 2 + x];
    });
}

class GLRendererTest : public ::testing::Test {
protected:
    // Runs after the test body's locals, the rig and the Refs among them, are destroyed; the drain
    // then releases what the pool still holds, so that textures do not carry over into the next
    // test.
    void TearDown() override { engine::ReleasePool::shared().drain(); }
};

// Takes design coordinates with y pointing up, whatever the size of the surface. The default
// tolerance leaves room for rounding in blending and filtering.
void expectPixel(const Image& image, float x, float y, Rgba expected, int tolerance = 2)
{
    const Rgba got = designPixel(image, x, y);
    EXPECT_TRUE(near(got, expected, tolerance)) << "at (" << x << ", " << y << "): " << show(got)
                                                << ", expected " << show(expected);
}

TEST_F(GLRendererTest, ClearsToBlackAndBlendsPremultipliedColours)
{
    OffscreenRig rig;
    ASSERT_TRUE(rig.ok()) << rig.error();
    const Image image = rig.draw([](Renderer& r) {
        quad(r, nullptr, {100, 100, 200, 200}, {255, 255, 255, 255});
        quad(r, nullptr, {200, 200, 200, 200}, {128, 0, 0, 128});   // half-transparent red
        quad(r, nullptr, {600, 0, 100, 100}, {0, 0, 255, 255}, BlendMode::Additive);
        quad(r, nullptr, {650, 50, 100, 100}, {0, 255, 0, 255}, BlendMode::Additive);
    });
    ASSERT_EQ(image.width, 800);
    ASSERT_EQ(image.height, 480);
    expectPixel(image, 10, 470, {0, 0, 0, 255});
    expectPixel(image, 150, 150, {255, 255, 255, 255});
    // Blending keeps 1 - 128/255 of what lies below, so white leaves 127 in each channel, and the
    // premultiplied red adds its 128 to give 255, 127, 127.
    expectPixel(image, 250, 250, {255, 127, 127, 255});   // white under half red
    expectPixel(image, 350, 350, {128, 0, 0, 255});       // black under half red
    // The quads overlap in 650 .. 700 × 50 .. 100, where the blue and the green add up without
    // weakening each other.
    expectPixel(image, 675, 75, {0, 255, 255, 255});      // added
    expectPixel(image, 625, 25, {0, 0, 255, 255});
}

TEST_F(GLRendererTest, TexturesShowTheirTopRowAtVZeroAndStretchExactly)
{
    // Besides the design size, a wider surface and a tall narrow one, so that x and y are
    // stretched by different factors.
    for (const auto& [w, h] : {std::pair{800, 480}, std::pair{1280, 720}, std::pair{333, 999}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        OffscreenRig rig(w, h);
        ASSERT_TRUE(rig.ok()) << rig.error();
        Ref<Texture> texture(Texture::create(quadrants()));
        const Image image = rig.draw([&](Renderer& r) {
            // Points are scaled first and moved afterwards: the corner at -100, -100 lands on -100
            // · 2 + 400 = 200 and -100 · 2 + 240 = 40.
            r.translate(400, 240);
            r.scale(2, 2);
            quad(r, texture.get(), {-100, -100, 200, 200});
        });
        ASSERT_EQ(image.width, w);
        ASSERT_EQ(image.height, h);
        // The quad covers design x 200..600, y 40..440; linear filtering blends only near the middle.
        expectPixel(image, 230, 420, {255, 0, 0, 255});
        expectPixel(image, 570, 420, {0, 255, 0, 255});
        expectPixel(image, 230, 60, {0, 0, 255, 255});
        expectPixel(image, 570, 60, {255, 255, 255, 255});
        expectPixel(image, 190, 240, {0, 0, 0, 255});
        expectPixel(image, 400, 450, {0, 0, 0, 255});
        // The design rectangle ends exactly at x = 600 · W / 800 on the surface.
        const int edge = 600 * w / 800;
        const int row = h / 2;
        // Green is 255 in both right-hand quadrants, so the channel stays high even at mid-height,
        // where the two blend. The pixel at the edge itself is left out: at a width of 333 the
        // edge falls at 249.75, inside pixel 249.
        EXPECT_GT(render_test::pixel(image, edge - 1, row)[1], 200);
        EXPECT_EQ(render_test::pixel(image, edge + 1, row)[1], 0);
    }
}

TEST_F(GLRendererTest, EdgesOfAStretchedTextureKeepItsOwnColour)
{
    // The rows the renderer adds below each picture must not show at its bottom edge.
    OffscreenRig rig;
    ASSERT_TRUE(rig.ok()) << rig.error();
    // Four texels stretched over hundreds of points make linear filtering reach far past the
    // outermost texel centres, so a neighbouring row of another colour would show as a visible
    // tint.
    Ref<Texture> red(Texture::create(paint(4, 4, [](int, int) { return Color4B {200, 0, 0, 255}; })));
    const Image image = rig.draw([&](Renderer& r) { quad(r, red.get(), {100, 100, 400, 300}); });
    for (float x : {101.0f, 300.0f, 499.0f})
        for (float y : {100.5f, 250.0f, 399.0f})
            expectPixel(image, x, y, {200, 0, 0, 255});
}

TEST_F(GLRendererTest, StraightAlphaTexturesArePremultipliedOnUploadAndReadBackStraight)
{
    OffscreenRig rig;
    ASSERT_TRUE(rig.ok()) << rig.error();
    Ref<Texture> halfGreen(Texture::create(paint(2, 2, [](int, int) { return Color4B {0, 255, 0, 128}; })));
    const Image image = rig.draw([&](Renderer& r) {
        quad(r, nullptr, {0, 0, 800, 480}, {255, 255, 255, 255});
        quad(r, halfGreen.get(), {100, 100, 100, 100});
        // On upload the green becomes 0, 128, 0, 128, and this colour halves it to about 0, 64, 0,
        // 64. Over white that leaves 255 - 64 = 191 in red and blue, while green returns to 191 +
        // 64 = 255. At full opacity the same sum gives 127 and 255.
        quad(r, halfGreen.get(), {300, 100, 100, 100}, {128, 128, 128, 128});   // at half opacity
    });
    expectPixel(image, 150, 150, {127, 255, 127, 255});
    expectPixel(image, 350, 150, {191, 255, 191, 255});
}

TEST_F(GLRendererTest, ClipsToTheScissorBoxOnEverySurfaceSize)
{
    for (const auto& [w, h] : {std::pair{800, 480}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        OffscreenRig rig(w, h);
        ASSERT_TRUE(rig.ok()) << rig.error();
        const Image image = rig.draw([](Renderer& r) {
            r.beginClip({100, 100, 200, 100});
            quad(r, nullptr, {0, 0, 800, 480}, {255, 0, 0, 255});
            // The boxes 100 .. 300 × 100 .. 200 and 250 .. 450 × 150 .. 350 meet in 250 .. 300 ×
            // 150 .. 200, which is all that the green quad may fill.
            r.beginClip({250, 150, 200, 200});   // nests as the intersection
            quad(r, nullptr, {0, 0, 800, 480}, {0, 255, 0, 255});
            r.endClip();
            r.endClip();
            // Drawn after both clips have ended and far outside either box, so it appears only if
            // the clip was really lifted.
            quad(r, nullptr, {700, 400, 50, 50}, {0, 0, 255, 255});
        });
        expectPixel(image, 110, 110, {255, 0, 0, 255});
        expectPixel(image, 290, 190, {0, 255, 0, 255});
        expectPixel(image, 260, 160, {0, 255, 0, 255});
        expectPixel(image, 240, 160, {255, 0, 0, 255});
        expectPixel(image, 90, 150, {0, 0, 0, 255});
        // Inside the inner box but outside the outer one: it would be green if the inner clip
        // replaced the outer one instead of narrowing it.
        expectPixel(image, 310, 150, {0, 0, 0, 255});
        expectPixel(image, 150, 210, {0, 0, 0, 255});
        expectPixel(image, 350, 250, {0, 0, 0, 255});
        expectPixel(image, 725, 425, {0, 0, 255, 255});
        // The box ends on the surface pixel that design x = 300 maps to.
        const int right = 300 * w / 800;
        // Image rows count from the top and design y from the bottom. Design y = 120 is row 359 on
        // a height of 480 and row 539 on 720; it lies below the inner box, so the edge is read on
        // the red quad.
        const int row = h - 1 - 120 * h / 480;
        EXPECT_EQ(render_test::pixel(image, right - 1, row)[0], 255);
        EXPECT_EQ(render_test::pixel(image, right, row)[0], 0);
    }
}

// Later quads may join an earlier draw call of the same texture and blend mode if nothing drawn in
// between overlaps them. Each case gives a sequence and the number of draw calls it must come down
// to.
TEST_F(GLRendererTest, BatchesPicturesThatDoNotOverlapWhateverStandsBetween)
{
    OffscreenRig rig;
    ASSERT_TRUE(rig.ok()) << rig.error();
    Ref<Texture> a(Texture::create(quadrants()));
    Ref<Texture> b(Texture::create(quadrants()));
    struct Case {
        const char* what;
        std::function<void(Renderer&)> draw;
        std::size_t calls;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Renderer&) {}, 0},
        {"colour quads alone", [&](Renderer& r) { quad(r, nullptr, {0, 0, 10, 10}); quad(r, nullptr, {20, 0, 10, 10}); }, 1},
        {"colours around sprites of one texture", [&](Renderer& r) {
             // The colour quads need no texture of their own here: they can sample white rows kept
             // with the sprite's picture, so all four quads go out in one call.
             quad(r, nullptr, {0, 0, 10, 10});
             quad(r, a.get(), {20, 0, 10, 10});
             quad(r, nullptr, {40, 0, 10, 10});
             quad(r, a.get(), {60, 0, 10, 10});
         }, 1},
        {"two textures apart", [&](Renderer& r) {
             quad(r, a.get(), {0, 0, 10, 10});
             quad(r, nullptr, {20, 0, 10, 10});
             quad(r, b.get(), {40, 0, 10, 10});
             // Joins the first call, past the colour quad and the other texture, because it
             // overlaps neither. That leaves one call for each texture.
             quad(r, a.get(), {60, 0, 10, 10});
         }, 2},
        {"a picture over one of another texture", [&](Renderer& r) {
             quad(r, a.get(), {0, 0, 10, 10});
             quad(r, b.get(), {40, 0, 10, 10});
             // Covers 45 .. 55 × 5 .. 15 and so overlaps the picture of b at 40 .. 50 × 0 .. 10.
             // Joining the first call would put it underneath, hence a third call.
             quad(r, a.get(), {45, 5, 10, 10});
         }, 3},
        {"pictures off the surface, and one across its edge", [&](Renderer& r) {
             // The first four quads touch the surface at most along its border and must cost
             // nothing. The last one reaches from 795 to 805 and is still partly visible, so it
             // makes the one call.
             quad(r, a.get(), {-20, 0, 20, 10});
             quad(r, b.get(), {800, 100, 10, 10});
             quad(r, b.get(), {100, -50, 10, 50});
             quad(r, b.get(), {100, 480, 10, 10});
             quad(r, a.get(), {795, 470, 10, 20});
         }, 1},
        {"a picture in the gap between two of another texture", [&](Renderer& r) {
             quad(r, a.get(), {50, 50, 10, 10});
             quad(r, b.get(), {0, 0, 10, 10});
             quad(r, b.get(), {100, 0, 10, 10});
             // Sits at 50 .. 60, between the two pictures of b. A single box around both of those
             // would cover it and force a third call, so overlap has to be judged against the
             // separate pictures.
             quad(r, a.get(), {50, 0, 10, 10});
         }, 2},
        {"a picture beside a diagonal strip of another texture", [&](Renderer& r) {
             quad(r, a.get(), {0, 0, 10, 10});
             diagonalStrip(r, b.get());
             // At heights 110 to 130 the strip lies between x = 110 and x = 140, well to the left
             // of this quad.
             quad(r, a.get(), {250, 110, 20, 20});   // inside the strip's box, clear of the strip
         }, 2},
        {"a picture on a diagonal strip of another texture", [&](Renderer& r) {
             quad(r, a.get(), {0, 0, 10, 10});
             diagonalStrip(r, b.get());
             // At height 200 the strip covers x from 200 to 210, right through this quad, so it
             // has to be drawn after the strip.
             quad(r, a.get(), {200, 195, 10, 10});
         }, 3},
        {"pictures that only share an edge", [&](Renderer& r) {
             // Edges that merely touch count as overlapping, so the last quad may not move ahead
             // of b although no area is shared.
             quad(r, a.get(), {0, 0, 10, 10});
             quad(r, b.get(), {10, 0, 10, 10});
             quad(r, a.get(), {20, 0, 10, 10});
         }, 3},
        {"additive apart", [&](Renderer& r) {
             quad(r, a.get(), {0, 0, 10, 10});
             // Another blend mode needs its own call, but the third quad lies clear of this one
             // and can still join the first.
             quad(r, a.get(), {20, 0, 10, 10}, {}, BlendMode::Additive);
             quad(r, a.get(), {40, 0, 10, 10});
         }, 2},
        {"additive under the next", [&](Renderer& r) {
             quad(r, a.get(), {0, 0, 10, 10});
             quad(r, a.get(), {20, 0, 10, 10}, {}, BlendMode::Additive);
             // Covers 25 .. 35 and overlaps the additive quad at 20 .. 30, so moving it forward
             // would change the sum of the colours.
             quad(r, a.get(), {25, 0, 10, 10});
         }, 3},
        {"a clip in between", [&](Renderer& r) {
             // A change of the clip box ends the batch even for one texture: one call before the
             // clip, one inside it and one after it.
             quad(r, a.get(), {0, 0, 10, 10});
             r.beginClip({0, 0, 100, 100});
             quad(r, a.get(), {20, 0, 10, 10});
             r.beginClip({0, 0, 200, 200});   // the same box once intersected: no break
             quad(r, a.get(), {40, 0, 10, 10});
             r.endClip();
             r.endClip();
             quad(r, a.get(), {60, 0, 10, 10});
         }, 3},
    };
    for (const Case& c : cases) {
        rig.draw(c.draw);
        // The rig is shared by all cases, so the counter has to start afresh with each frame for
        // these numbers to hold.
        EXPECT_EQ(rig.renderer().drawCalls(), c.calls) << c.what;
    }
}

TEST_F(GLRendererTest, APictureStaysOverWhatWasDrawnBeforeItWhereTheyOverlap)
{
    OffscreenRig rig;
    ASSERT_TRUE(rig.ok()) << rig.error();
    const auto solid = [](Color4B c) { return Texture::create(paint(2, 2, [c](int, int) { return c; })); };
    Ref<Texture> red(solid({255, 0, 0, 255}));
    Ref<Texture> green(solid({0, 255, 0, 255}));
    const Image image = rig.draw([&](Renderer& r) {
        quad(r, red.get(), {0, 0, 100, 100});
        quad(r, green.get(), {50, 0, 100, 100});
        // Nothing before it overlaps it, so it is drawn together with the first red quad and ahead
        // of the green one.
        quad(r, red.get(), {600, 0, 50, 50});      // apart: joins the first red draw
        quad(r, red.get(), {120, 20, 100, 20});    // over the green: drawn after it
        quad(r, nullptr, {130, 25, 10, 10}, {0, 0, 255, 255});
    });
    // One call for the first and third quads, one for the green, and one for the red strip over
    // it. The blue quad is untextured and lies on that strip, so it can go out in the same call,
    // after the strip.
    EXPECT_EQ(rig.renderer().drawCalls(), 3u);
    expectPixel(image, 25, 50, {255, 0, 0, 255});
    expectPixel(image, 75, 50, {0, 255, 0, 255});
    expectPixel(image, 145, 30, {255, 0, 0, 255});
    expectPixel(image, 135, 30, {0, 0, 255, 255});
    expectPixel(image, 625, 25, {255, 0, 0, 255});
}

TEST_F(GLRendererTest, UntexturedQuadsBatchedWithASpriteStillDrawTheirColour)
{
    OffscreenRig rig;
    ASSERT_TRUE(rig.ok()) << rig.error();
    Ref<Texture> texture(Texture::create(quadrants()));
    const Image image = rig.draw([&](Renderer& r) {
        // When this quad arrives the batch has no texture yet. The next one brings the texture in,
        // and this quad must then sample white within it.
        quad(r, nullptr, {0, 0, 100, 100}, {255, 255, 0, 255});     // before the texture is known
        quad(r, texture.get(), {200, 0, 100, 100});
        quad(r, nullptr, {400, 0, 100, 100}, {0, 255, 255, 255});   // after
    });
    EXPECT_EQ(rig.renderer().drawCalls(), 1u);
    expectPixel(image, 50, 50, {255, 255, 0, 255});
    // Close to the quad's top-left corner, where u and v are near 0. With those coordinates taken
    // literally it would sample the red quadrant, and yellow times red would come out red.
    expectPixel(image, 5, 95, {255, 255, 0, 255});
    expectPixel(image, 450, 50, {0, 255, 255, 255});
    expectPixel(image, 210, 90, {255, 0, 0, 255});
}

TEST_F(GLRendererTest, APictureAsTallAsTheDeviceAllowsDrawsBesideTheSharedWhiteTexture)
{
    OffscreenRig rig;
    ASSERT_TRUE(rig.ok()) << rig.error();
    GLint most = 0;
    // Asks the device itself, which needs a current context, so the rig has to exist first.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    // Blue above, red below: no room for white rows under it.
    Ref<Texture> tall(Texture::create(paint(1, most, [most](int, int y) {
        return y < most / 2 ? Color4B {0, 0, 255, 255} : Color4B {255, 0, 0, 255};
    })));
    const Image image = rig.draw([&](Renderer& r) {
        quad(r, nullptr, {0, 0, 100, 480}, {255, 255, 0, 255});
        quad(r, tall.get(), {200, 0, 100, 480});
        quad(r, nullptr, {400, 0, 100, 480}, {0, 255, 255, 255});
        quad(r, tall.get(), {600, 0, 100, 480});
    });
    // The third quad overlaps nothing before it and joins the first on the white texture; the
    // fourth joins the second in the same way.
    EXPECT_EQ(rig.renderer().drawCalls(), 2u);   // the colours on the shared white, the picture twice
    expectPixel(image, 50, 240, {255, 255, 0, 255});
    expectPixel(image, 250, 400, {0, 0, 255, 255});
    expectPixel(image, 250, 5, {255, 0, 0, 255});
    expectPixel(image, 450, 240, {0, 255, 255, 255});
    expectPixel(image, 650, 475, {0, 0, 255, 255});
}

TEST_F(GLRendererTest, NewPixelsAreUploadedAgainAndDeadTexturesLeaveTheDevice)
{
    OffscreenRig rig;
    ASSERT_TRUE(rig.ok()) << rig.error();
    Ref<Texture> texture(Texture::create(paint(3, 3, [](int, int) { return Color4B {255, 0, 0, 255}; })));
    Image image = rig.draw([&](Renderer& r) { quad(r, texture.get(), {0, 0, 100, 100}); });
    expectPixel(image, 50, 50, {255, 0, 0, 255});
    // Draws the unchanged texture again. The upload count runs on across frames, so it must still
    // be 1 afterwards.
    rig.draw([&](Renderer& r) { quad(r, texture.get(), {0, 0, 100, 100}); });
    EXPECT_EQ(rig.renderer().textureUploads(), 1u);

    // Mid-frame: the quads batched before the change keep the old pixels.
    image = rig.draw([&](Renderer& r) {
        quad(r, texture.get(), {0, 0, 100, 100});
        // The new picture has another size as well as another colour. The quad already batched has
        // to be drawn before the device texture changes, or it would turn blue too.
        texture->replacePixels(paint(5, 2, [](int, int) { return Color4B {0, 0, 255, 255}; }));
        quad(r, texture.get(), {200, 0, 100, 100});
    });
    EXPECT_EQ(rig.renderer().textureUploads(), 2u);
    expectPixel(image, 50, 50, {255, 0, 0, 255});
    expectPixel(image, 250, 50, {0, 0, 255, 255});

    // Kept in a local, because the texture that owns it is about to be destroyed.
    const GLuint name = texture->deviceHandle;
    ASSERT_NE(name, 0u);
    EXPECT_TRUE(glIsTexture(name));
    texture.reset();
    engine::ReleasePool::shared().drain();
    // An empty frame suffices: the renderer deletes the device objects of dead textures by the end
    // of it. The drain above comes first so that the release pool no longer keeps the texture
    // alive.
    rig.draw([](Renderer&) {});
    EXPECT_FALSE(glIsTexture(name));
}

// A picture from a file goes up when first drawn; one whose damage shows only then draws nothing,
// and the quads around it are drawn as ever.
TEST_F(GLRendererTest, PicturesFromFilesAreDecodedForTheirUploadAndDamagedOnesDrawNothing)
{
    OffscreenRig rig;
    ASSERT_TRUE(rig.ok()) << rig.error();
    const auto png = game_test::readBytes(game_test::fixture("rgba.png"));
    // The header supplies the size without decoding any pixels. That is why the damaged texture
    // can still report 3 × 2 further down.
    engine::ImageHeader header;
    ASSERT_TRUE(engine::readImageHeader(png.data(), png.size(), header));
    Ref<Texture> good(Texture::createEncoded(png, header, "rgba.png", "rgba.png"));
    Ref<Texture> damaged(Texture::createEncoded(render_test::undecodablePng(png), header, "bad.png", "bad.png"));
    ASSERT_FALSE(good->decoded());
    const Image image = rig.draw([&](Renderer& r) {
        quad(r, good.get(), {0, 0, 300, 200});
        quad(r, damaged.get(), {400, 0, 300, 200});
        quad(r, nullptr, {600, 300, 100, 100}, {255, 255, 255, 255});
    });
    EXPECT_FALSE(good->decoded()) << "the device holds the pixels once they are up";
    // Each texel of the 3 × 2 picture covers 100 × 100 points here. The samples at (50, 150) and
    // (250, 50) hit texel centres, where filtering mixes in no neighbour.
    expectPixel(image, 50, 150, {255, 0, 0, 255});      // its top-left texel, opaque red
    expectPixel(image, 250, 50, {0, 0, 0, 255});        // bottom-right, opaque black
    expectPixel(image, 550, 100, {0, 0, 0, 255});       // nothing over the clear colour
    expectPixel(image, 650, 350, {255, 255, 255, 255});
    // The good picture alone counts; a picture that fails to decode never reaches the device.
    EXPECT_EQ(rig.renderer().textureUploads(), 1u);
    EXPECT_EQ(damaged->size(), (engine::Size {3, 2}));

    // Let go after the upload, the pixels decode again as they were, for a context that is lost.
    const Image again = good->pixels();
    ASSERT_EQ(again.width, 3);
    ASSERT_EQ(again.height, 2);
    EXPECT_EQ(again.rgba[0], 255);   // the top-left texel, opaque red
    EXPECT_EQ(again.rgba[3], 255);
    // Makes the renderer forget its device objects, so the next draw has to upload again from
    // pixels the texture no longer keeps and must decode anew.
    rig.renderer().contextLost();
    const Image redrawn = rig.draw([&](Renderer& r) { quad(r, good.get(), {0, 0, 300, 200}); });
    expectPixel(redrawn, 50, 150, {255, 0, 0, 255});
    expectPixel(redrawn, 250, 50, {0, 0, 0, 255});
}

// Between frames the renderer puts up what a decoding thread has decoded, so that the frame that
// first draws it uploads nothing; it never decodes on the asking thread, and a picture whose
// damage the decoding found is a miss once and draws nothing, as at a first draw.
TEST_F(GLRendererTest, PicturesDecodedAheadGoUpBeforeTheirFirstDrawAndOnlyThen)
{
    OffscreenRig rig;
    ASSERT_TRUE(rig.ok()) << rig.error();
    const auto png = game_test::readBytes(game_test::fixture("rgba.png"));
    engine::ImageHeader header;
    ASSERT_TRUE(engine::readImageHeader(png.data(), png.size(), header));
    Ref<Texture> ahead(Texture::createEncoded(png, header, "rgba.png", "rgba.png"));
    Ref<Texture> later(Texture::createEncoded(png, header, "rgba.png", "later.png"));
    Ref<Texture> damaged(Texture::createEncoded(render_test::undecodablePng(png), header, "bad.png", "bad.png"));
    engine::Files& files = engine::Files::shared();
    // The record of missing files is shared by the whole process, so the earlier setting is
    // remembered and put back at the end.
    const bool recording = files.isRecording();
    files.setRecording(true);
    files.clearRecord();
    // Puts a complete frame behind the renderer, so that the requests below come between two
    // frames.
    rig.draw([](Renderer&) {});

    EXPECT_FALSE(rig.renderer().uploadAhead(*later)) << "not decoded yet";
    // Had the request decoded the picture on this thread, the texture would be ready by now.
    EXPECT_FALSE(later->ready());
    // Runs the decoding directly on the test's thread, which fixes the order: both decodes are
    // finished before the renderer is asked again.
    ahead->pendingDecode()->run();   // as a decoding thread does
    damaged->pendingDecode()->run();
    EXPECT_TRUE(rig.renderer().uploadAhead(*ahead));
    EXPECT_FALSE(rig.renderer().uploadAhead(*ahead)) << "already up";
    EXPECT_FALSE(rig.renderer().uploadAhead(*damaged));
    EXPECT_FALSE(rig.renderer().uploadAhead(*damaged));
    EXPECT_EQ(rig.renderer().textureUploads(), 1u);
    // Two requests for the damaged picture leave one entry. The same check after the draw shows
    // that drawing it adds no second one.
    EXPECT_EQ(files.missing(), std::vector<std::string> {"bad.png"});

    const Image image = rig.draw([&](Renderer& r) {
        quad(r, ahead.get(), {0, 0, 300, 200});
        quad(r, damaged.get(), {400, 0, 300, 200});
    });
    EXPECT_EQ(rig.renderer().textureUploads(), 1u) << "the first draw found it up";
    expectPixel(image, 50, 150, {255, 0, 0, 255});
    expectPixel(image, 550, 100, {0, 0, 0, 255});
    EXPECT_EQ(files.missing(), std::vector<std::string> {"bad.png"});
    files.clearRecord();
    files.setRecording(recording);
}

TEST_F(GLRendererTest, AfterTheContextIsLostTheNextFrameRebuildsEverything)
{
    OffscreenRig rig;
    ASSERT_TRUE(rig.ok()) << rig.error();
    Ref<Texture> a(Texture::create(quadrants()));
    // The columns get red values of 0, 100 and 200, so a shifted or mirrored texture would show in
    // the comparison.
    Ref<Texture> b(Texture::create(paint(3, 1, [](int x, int) { return Color4B {uint8_t(x * 100), 50, 200, 255}; })));
    const auto scene = [&](Renderer& r) {
        quad(r, nullptr, {0, 0, 800, 480}, {30, 60, 90, 255});
        quad(r, a.get(), {100, 100, 200, 200});
        r.beginClip({450, 0, 100, 480});
        quad(r, b.get(), {400, 100, 300, 200}, {128, 128, 128, 128});
        r.endClip();
    };
    const Image before = rig.draw(scene);
    // Remembered so that a changed value can show the texture was put up again for the new context
    // and not taken as still present.
    const unsigned generation = a->deviceGeneration;

    // The context goes away with all its objects: a fresh one takes its place.
    rig.renderer().contextLost();
    std::string error;
    auto fresh = hosts::OffscreenContext::create(800, 480, error);
    ASSERT_TRUE(fresh) << error;
    fresh->makeCurrent();
    // The frame is driven by hand, because it has to go to the fresh context that is current now
    // and not to the rig's own.
    rig.renderer().beginFrame(800, 480);
    scene(rig.renderer());
    rig.renderer().endFrame();
    Image after;
    ASSERT_TRUE(rig.renderer().readPixels(after));

    EXPECT_TRUE(rig.renderer().ready());
    EXPECT_NE(a->deviceGeneration, generation);
    // Two textures uploaded once in each context; losing the context does not reset the count.
    EXPECT_EQ(rig.renderer().textureUploads(), 4u);
    // A tolerance of 0: the picture from the rebuilt objects has to match the first one exactly.
    const auto difference = render_test::compare(before, after, 0);
    EXPECT_EQ(difference.beyond, 0u) << "largest difference " << difference.largest;
    rig.renderer().contextLost();   // its objects belong to the fresh context, which goes first
}

TEST_F(GLRendererTest, WarmingTheDriverInThisContextOrOnAnotherThreadLeavesTheFramesAsTheyWere)
{
    OffscreenRig rig;
    ASSERT_TRUE(rig.ok()) << rig.error();
    Ref<Texture> a(Texture::create(quadrants()));
    const auto scene = [&](Renderer& r) {
        quad(r, nullptr, {0, 0, 800, 480}, {30, 60, 90, 255});
        quad(r, a.get(), {100, 100, 200, 200}, {128, 128, 128, 128});
        quad(r, nullptr, {250, 150, 300, 200}, {0, 100, 0, 100}, BlendMode::Additive);
    };
    const Image before = rig.draw(scene);

    // In the renderer's own context, between two of its frames.
    EXPECT_TRUE(engine::GLRenderer::warmDriver());
    // Draws in the same context straight after the warming, so any GL state left changed by it
    // would show as a difference from the first picture.
    const Image afterHere = rig.draw(scene);
    // In a context of its own on another thread, as the window host does while its window opens.
    bool warmed = false;
    std::string error;
    // A context is current on one thread at a time, so the thread creates one for itself. Joining
    // at once means that the flag and the error text, both captured by reference, are read only
    // after the thread has finished with them. If no context can be made, the flag stays false.
    std::thread([&] {
        if (auto own = hosts::OffscreenContext::create(16, 16, error))
            warmed = engine::GLRenderer::warmDriver();
    }).join();
    EXPECT_TRUE(warmed) << error;
    const Image afterThread = rig.draw(scene);

    for (const Image* after : {&afterHere, &afterThread}) {
        const auto difference = render_test::compare(before, *after, 0);
        EXPECT_EQ(difference.beyond, 0u) << "largest difference " << difference.largest;
    }
    // The texture is still the one uploaded for the first frame; neither warming may cause a
    // second upload.
    EXPECT_EQ(rig.renderer().textureUploads(), 1u);
}

TEST_F(GLRendererTest, APictureTheDeviceCannotHoldDrawsNothingAndIsTriedOncePerVersion)
{
    OffscreenRig rig;
    ASSERT_TRUE(rig.ok()) << rig.error();
    GLint most = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    // One texel wider than the largest texture the device accepts, so the upload cannot succeed.
    Ref<Texture> wide(Texture::create(paint(most + 1, 1, [](int, int) { return Color4B {255, 0, 0, 255}; })));
    const auto scene = [&](Renderer& r) {
        quad(r, wide.get(), {0, 0, 400, 480});
        quad(r, nullptr, {400, 0, 400, 480}, {0, 255, 0, 255});
    };
    ::testing::internal::CaptureStderr();
    rig.draw(scene);
    const Image image = rig.draw(scene);
    const std::string said = ::testing::internal::GetCapturedStderr();
    // The scene was drawn twice but may print a single line, which shows that the failure is
    // remembered and not reported again on the next frame.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // The left half keeps the clear colour, and the quad beside it is drawn as usual.
    expectPixel(image, 200, 240, {0, 0, 0, 255});
    expectPixel(image, 600, 240, {0, 255, 0, 255});
}

TEST_F(GLRendererTest, ReadPixelsNeedsAFrame)
{
    OffscreenRig rig;
    ASSERT_TRUE(rig.ok()) << rig.error();
    Image out;
    // With no frame drawn there is nothing to read: the call must return false and leave the image
    // empty. After a frame without any quads it succeeds, at the full width of the surface.
    EXPECT_FALSE(rig.renderer().readPixels(out));
    EXPECT_TRUE(out.empty());
    rig.draw([](Renderer&) {});
    EXPECT_TRUE(rig.renderer().readPixels(out));
    EXPECT_EQ(out.width, 800);
}

} // namespace
