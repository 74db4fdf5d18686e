// What each node kind submits to the renderer, checked on the null renderer's recorded triangles.
#include "support/EngineFixture.h"
#include "support/ResourceFixture.h"

#include "engine/core/Files.h"
#include "engine/core/Notifications.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/Sprite.h"

#include <cmath>

namespace {

using game_test::EngineFixture;
using namespace engine;

// Draws from the fixture pictures and fonts, and gives the tests access to the recorded triangles
// by quad and corner.
class NodeDrawTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Files::shared().setRoots({std::string(TEST_DATA_DIR) + "/fixtures"});
        // Fonts are cached across tests, so one loaded, or not found, under other roots could
        // otherwise be handed out here.
        FontCache::shared().clear();
    }
    void TearDown() override
    {
        FontCache::shared().clear();
        EngineFixture::TearDown();
    }
    // The recorded quad (two triangles) number i: its bottom-left, bottom-right, top-right corners.
    const Vertex& corner(std::size_t quad, int which) const
    {
        // Each quad takes two entries in the record. Corners 0 to 2 are the first triangle's
        // vertices, and a larger number gives the last vertex of the second. The checked access
        // throws if too little was drawn.
        const auto& tris = renderer.recorded();
        return which < 3 ? tris.at(2 * quad).vertices[which] : tris.at(2 * quad + 1).vertices[2];
    }
    // Opaque white stays the same when premultiplied. The Ref keeps the texture alive while the
    // test runs frames, each of which may drain the pool.
    static Ref<Texture> texture(int w, int h)
    {
        Image image;
        image.width = w;
        image.height = h;
        image.rgba.assign(static_cast<std::size_t>(w * h * 4), 255);
        return Texture::create(image);
    }
};

TEST_F(NodeDrawTest, SpriteIsAnchoredAtItsCentreAndShowsItsPictureRect)
{
    // A 40 × 20 sprite centred on (100, 50) reaches from 80 to 120 across and from 40 to 60
    // upwards.
    Ref<Texture> tex = texture(40, 20);
    Sprite* s = Sprite::createWithTexture(tex.get());
    s->setPosition(100, 50);
    scene->addChild(s);
    runFrames(1);
    EXPECT_EQ(corner(0, 0).position, Point(80, 40));
    EXPECT_EQ(corner(0, 2).position, Point(120, 60));
    EXPECT_EQ(corner(0, 0).u, 0);
    EXPECT_EQ(corner(0, 0).v, 1);   // bottom-left samples the bottom row

    // The right half's top quarter: 20 × 5 from (20, 0), y down.
    s->setPictureRect(Rect(20, 0, 20, 5));
    EXPECT_EQ(s->contentSize(), Size(20, 5));
    runFrames(1);
    EXPECT_EQ(corner(0, 0).position, Point(90, 47.5f));
    EXPECT_FLOAT_EQ(corner(0, 0).u, 0.5f);
    EXPECT_FLOAT_EQ(corner(0, 0).v, 0.25f);
    EXPECT_FLOAT_EQ(corner(0, 2).u, 1.0f);
    EXPECT_FLOAT_EQ(corner(0, 2).v, 0.0f);

    // Only the texture coordinates change sides; the size stays.
    s->setFlipX(true);
    runFrames(1);
    EXPECT_FLOAT_EQ(corner(0, 0).u, 1.0f);
    EXPECT_EQ(s->contentSize(), Size(20, 5));

    s->setPictureRect(Rect(0, 0, 0, 5));   // zero width draws nothing
    runFrames(1);
    EXPECT_TRUE(renderer.recorded().empty());
}

TEST_F(NodeDrawTest, MissingPictureGivesAnEmptySpriteAndARecordedMiss)
{
    Sprite* s = Sprite::create("no/such.png");
    // A sprite is made even without its picture, so code that adds it to a scene needs no special
    // case. It has no size and submits nothing.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->texture(), nullptr);
    EXPECT_EQ(s->contentSize(), Size(0, 0));
    scene->addChild(s);
    runFrames(1);
    EXPECT_TRUE(renderer.recorded().empty());
    EXPECT_TRUE(game_test::ResourceFixture::recordedMissing("no/such.png"));
}

TEST_F(NodeDrawTest, AtlasFrameSpriteAndANewTextureKeepingItsSize)
{
    ASSERT_TRUE(FrameCache::shared().addAtlas("atlas/ui.plist"));
    Sprite* s = Sprite::createWithFrameName("blue.png");   // 4 × 3 at (4, 1) of an 8 × 4 picture
    EXPECT_EQ(s->contentSize(), Size(4, 3));
    s->setAnchorPoint({0, 0});
    scene->addChild(s);
    runFrames(1);
    // In the 8 × 4 picture the frame starts at u = 4 / 8 = 0.5. Its bottom edge is v = (1 + 3) / 4
    // = 1 and its top edge v = 1 / 4 = 0.25.
    EXPECT_FLOAT_EQ(corner(0, 0).u, 0.5f);
    EXPECT_FLOAT_EQ(corner(0, 0).v, 1.0f);
    EXPECT_FLOAT_EQ(corner(0, 2).v, 0.25f);

    Ref<Texture> other = texture(16, 16);
    // Only the picture is exchanged: the sprite stays 4 × 3 and doesn't take on the 16 × 16 of the
    // new texture.
    s->setTexture(other.get());
    EXPECT_EQ(s->contentSize(), Size(4, 3));
    EXPECT_EQ(s->texture(), other.get());
}

TEST_F(NodeDrawTest, RotationIsClockwiseAboutTheAnchorAndScaleZeroDrawsAPoint)
{
    Ref<Texture> tex = texture(20, 10);
    Sprite* s = Sprite::createWithTexture(tex.get());
    s->setPosition(400, 240);
    s->setRotation(90);
    scene->addChild(s);
    runFrames(1);
    // The bottom-left corner (-10, -5) from the centre turns clockwise to (-5, +10).
    EXPECT_NEAR(corner(0, 0).position.x, 395, 1e-3);
    EXPECT_NEAR(corner(0, 0).position.y, 250, 1e-3);
    // Turned, the box covers 395 to 405 across and 230 to 250 upwards. The first point lies only
    // in the turned box, the second only in the unturned one (390 to 410 by 235 to 245), so a test
    // that ignored the rotation would fail on both.
    EXPECT_TRUE(s->containsWorldPoint({402, 248}));
    EXPECT_FALSE(s->containsWorldPoint({408, 242}));
    // A scale of zero can't be undone to bring the point into the sprite's own space, so even the
    // centre must count as outside.
    s->setScale(0);
    EXPECT_FALSE(s->containsWorldPoint({400, 240}));
}

TEST_F(NodeDrawTest, LabelLaysOutGlyphsWithKerningAndChangesItsText)
{
    BitmapLabel* label = BitmapLabel::create("01", "font/digits.fnt");
    ASSERT_NE(label->font(), nullptr);
    // The width is the pen's travel: '0' advances 8, kerning 0→1 is -1, '1' advances 7.
    EXPECT_EQ(label->contentSize(), Size(14, 10));
    // With the anchor at the lower left and no position set, the corners below are the label's own
    // coordinates.
    label->setAnchorPoint({0, 0});
    scene->addChild(label);
    runFrames(1);
    ASSERT_EQ(renderer.recorded().size(), 4u);
    EXPECT_EQ(corner(1, 0).position.x, 8);   // pen 8 − 1 kerning + 1 offset
    EXPECT_EQ(corner(0, 2).position.y, 9);   // top of '0': line top 10 minus y offset 1
    // The space comes between the digits, so no kerning applies and the advances just add up: 7 +
    // 4 + 8 = 19.
    label->setString("1 0");
    EXPECT_EQ(label->contentSize(), Size(7 + 4 + 8, 10));
    EXPECT_EQ(label->string(), "1 0");

    // Without its font the label still exists and remembers its text, so callers get an object
    // they can use.
    BitmapLabel* missing = BitmapLabel::create("12", "font/none.fnt");
    EXPECT_EQ(missing->font(), nullptr);
    EXPECT_EQ(missing->string(), "12");
}

TEST_F(NodeDrawTest, ColourLayerFillsItsBoxWithPremultipliedColour)
{
    ColorLayer* layer = ColorLayer::create({200, 100, 0, 255}, 100, 50);
    // The colour is opaque, so the layer's opacity alone gives the alpha of 128. Red becomes 200 *
    // 128 / 255 = 100, cut down to a whole number, and there is no texture.
    layer->setOpacity(128);
    scene->addChild(layer);
    runFrames(1);
    ASSERT_EQ(renderer.recorded().size(), 2u);
    EXPECT_EQ(renderer.recorded()[0].texture, nullptr);
    const Color4B c = corner(0, 0).color;
    EXPECT_EQ(c.a, 128);
    EXPECT_EQ(c.r, 200 * 128 / 255);
    // The layer grows from its lower left corner at the origin, unlike a sprite, which is centred
    // on its position.
    EXPECT_EQ(corner(0, 2).position, Point(100, 50));
}

TEST_F(NodeDrawTest, MotionStreakTrailsItsPositionAndFades)
{
    Ref<Texture> tex = texture(4, 4);
    MotionStreak* streak = MotionStreak::create(0.5f, 3, 6, {255, 255, 255}, "missing.png");
    scene->addChild(streak);
    for (int i = 0; i < 10; ++i) {
        // Each step of 10 adds a point. Ten points make nine segments of two triangles each, hence
        // 18 recorded triangles.
        streak->setPosition(static_cast<float>(i) * 10, 100);
        runFrames(1);
    }
    EXPECT_EQ(streak->pointCount(), 10u);
    EXPECT_EQ(renderer.recorded().size(), 2 * 9u);
    // The newest segment is opaque, the oldest has faded.
    EXPECT_GT(renderer.recorded().back().vertices[2].color.a, renderer.recorded().front().vertices[0].color.a);
    // The path runs along y = 100, and a streak 6 wide has its edge 3 above it.
    EXPECT_NEAR(renderer.recorded().back().vertices[0].position.y, 100 + 3, 1e-3);
    runFrames(40);   // standing still: the trail fades away
    EXPECT_LE(streak->pointCount(), 1u);
}

TEST_F(NodeDrawTest, SurfaceTouchesMapToDesignPointsAndANewSurfaceIsAnnounced)
{
    // The design area is 800 × 480, so this surface is scaled by 1.6 across and 1.5 down. Surface
    // y runs downwards and design y upwards: (640, 360) gives 640 / 1.6 = 400 and 480 - 360 / 1.5
    // = 240.
    engine().setSurfaceSize(1280, 720);
    EXPECT_EQ(engine().surfaceToDesign(0, 0), Point(0, 480));
    EXPECT_EQ(engine().surfaceToDesign(640, 360), Point(400, 240));
    EXPECT_EQ(engine().surfaceToDesign(1280, 720), Point(800, 0));
    int heard = 0;
    // The callback refers to the local counter, so it has to be removed before the test ends;
    // otherwise a later event would write to a variable that is gone.
    const int id = Notifications::shared().observe("event_come_to_foreground", [&](const std::string&) { ++heard; });
    engine().surfaceRecreated(1920, 1080);
    Notifications::shared().remove(id);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(engine().surfaceWidth(), 1920);
}

} // namespace
