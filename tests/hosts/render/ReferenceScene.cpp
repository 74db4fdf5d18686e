/*
 * Paints a handful of small test pictures, saves them with an atlas list and a font file, and
 * builds from them a fixed scene of sprites, a label, layers, a clip box and a motion streak.
 * writeReferenceArt has to run first, into a folder the engine searches, because
 * buildReferenceScene loads the files by bare name. ReferenceApp builds that scene at launch; with
 * its fade flag set, an extra node later swaps it for a white one. The picture drawn can then be
 * held against the stored one at expectedReferencePath.
 */
#include "ReferenceScene.h"

#include "GLTestSupport.h"

#include "engine/Engine.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>

namespace render_test {

using engine::Color4B;
using engine::Image;
using engine::Point;

namespace {

// Teal, a red square top-left, a white bar near the right, a half-transparent orange foot.
Color4B arrowPixel(int x, int y)
{
    // The foot is tested first, so it also covers the last four rows of the white bar. The picture
    // matches neither of its mirror images, which makes a wrong flip visible: mirrored in x, the
    // bar moves from columns 24 to 27 to columns 4 to 7.
    if (y >= 28)
        return {255, 160, 0, 128};
    if (x >= 24 && x < 28)
        return {255, 255, 255, 255};
    if (x < 16 && y < 16)
        return {220, 40, 40, 255};
    return {0, 160, 160, 255};
}

// A soft yellow ring.
Color4B ringPixel(int x, int y)
{
    const float d = std::hypot(x + 0.5f - 16, y + 0.5f - 16);
    // Distance is taken from the pixel's centre. Coverage is full between 9 and 13 pixels from the
    // middle and reaches zero at 8 and 14, inside the 32-pixel frame; at 13.5 it is 0.5, giving
    // alpha 128.
    const float coverage = std::clamp(3.0f - std::fabs(d - 11.0f), 0.0f, 1.0f);
    return {240, 240, 80, static_cast<uint8_t>(std::lround(coverage * 255))};
}

Color4B stripesPixel(int x, int y)
{
    static const Color4B bands[8] = {{230, 30, 30, 255},  {30, 200, 30, 255},  {40, 60, 230, 255},
                                     {250, 250, 250, 255}, {10, 10, 10, 255},   {220, 40, 220, 255},
                                     {40, 220, 220, 255},  {240, 230, 40, 255}};
    if (x < 8)
        return {128, 128, 128, 255};
    // Eight bands of five rows fill the 40-row picture exactly; the remainder keeps the index
    // inside the table for taller ones.
    return bands[(y / 5) % 8];
}

// Three block glyphs on one page: A (a frame with a bar), B (two boxes), 1 (a bar).
Color4B glyphPixel(int x, int y)
{
    const Color4B on {255, 255, 255, 255}, off {0, 0, 0, 0};
    // The glyph bounds below repeat the x, width and height values in kFont, so the two must
    // change together. Row 14 and beyond, and the columns between glyphs, stay clear.
    if (y >= 14)
        return off;
    if (x < 10) {   // A
        const bool edge = x < 2 || x >= 8 || y < 2 || (y >= 6 && y < 8);
        return edge ? on : off;
    }
    if (x >= 11 && x < 21) {   // B
        const int bx = x - 11;
        // Rows 12 and 13 close the lower box, which is what sets B apart from A with its open
        // foot.
        const bool edge = bx < 2 || (bx >= 8) || y < 2 || (y >= 6 && y < 8) || y >= 12;
        return edge ? on : off;
    }
    if (x >= 24 && x < 28)   // 1
        return on;
    return off;
}

Color4B ballPixel(int x, int y)
{
    const float d = std::hypot(x + 0.5f - 4, y + 0.5f - 4);
    // Solid up to 3 pixels from the centre, then fading to nothing at 4, the edge of the 8 × 8
    // picture.
    const float coverage = std::clamp(4.0f - d, 0.0f, 1.0f);
    return {255, 255, 255, static_cast<uint8_t>(std::lround(coverage * 255))};
}

void writeText(const std::string& path, const std::string& text)
{
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the function returns. Binary mode keeps line ends as they are.
    std::ofstream(path, std::ios::binary) << text;
}

// The text starts right after the opening bracket because an XML declaration must be the first
// thing in its file. The ring's x of 36 is the 32-pixel arrow plus the 4-pixel gutter painted in
// writeReferenceArt.
constexpr const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>image</key>
    <string>ref_atlas.png</string>
    <key>frames</key>
    <dict>
        <key>arrow.png</key>
        <dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>
              <key>width</key><integer>32</integer><key>height</key><integer>32</integer></dict>
        <key>ring.png</key>
        <dict><key>x</key><integer>36</integer><key>y</key><integer>0</integer>
              <key>width</key><integer>32</integer><key>height</key><integer>32</integer></dict>
    </dict>
</dict>
</plist>
)";

// The ids are the character codes of A, B and 1. With these advances "AB1" takes 12 + 12 + 7 = 31
// units before scaling.
constexpr const char* kFont = R"(info face="Reference" size=14 bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1
common lineHeight=16 base=14 scaleW=32 scaleH=16 pages=1 packed=0
page id=0 file="ref_0.png"
chars count=3
char id=65 x=0 y=0 width=10 height=14 xoffset=0 yoffset=1 xadvance=12 page=0 chnl=15
char id=66 x=11 y=0 width=10 height=14 xoffset=0 yoffset=1 xadvance=12 page=0 chnl=15
char id=49 x=24 y=0 width=4 height=14 xoffset=1 yoffset=1 xadvance=7 page=0 chnl=15
)";

// Draws its children clipped to its own content box (kept axis-aligned by its owner).
class ClipBox : public engine::Node {
public:
    static ClipBox* create(const engine::Size& size)
    {
        ClipBox* box = engine::makeAutoreleased<ClipBox>();
        box->setContentSize(size);
        return box;
    }
    ClipBox() = default;

    void visit(engine::Renderer& renderer, uint8_t parentOpacity) override
    {
        if (!isVisible())
            return;
        const engine::Affine world = nodeToWorld();
        // Two opposite corners are enough only while the box is not rotated. Taking the minimum
        // and the absolute difference keeps the clip's size positive even if a parent mirrors the
        // box.
        const Point a = world.apply({0, 0});
        const Point b = world.apply({contentSize().width, contentSize().height});
        renderer.beginClip({std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
        Node::visit(renderer, parentOpacity);
        renderer.endClip();
    }
};

// Asks for the fade into a white scene on its sixth advance.
class FadeTrigger : public engine::Node {
public:
    FadeTrigger() = default;
    void onEnter() override
    {
        Node::onEnter();
        // Scheduled on entering, so the delay does not count from when the node was built.
        scheduleOnce(&FadeTrigger::fade, 0.1f);
    }
    void fade()
    {
        engine::Scene* white = engine::Scene::create();
        white->addChild(engine::ColorLayer::create({255, 255, 255, 255}));
        engine::Engine::shared().replaceScene(white, kFadeSeconds);
    }
};

// Needs the atlas already in the frame cache, as the frame is found by name.
engine::Sprite* arrow(Point at, float scale)
{
    engine::Sprite* s = engine::Sprite::createWithFrameName("arrow.png");
    s->setPosition(at);
    s->setScale(scale);
    return s;
}

} // namespace

void writeReferenceArt(const std::string& folder)
{
    // Frames apart by a clear gutter, so that filtering at a frame's edge finds nothing of its neighbour.
    const Image atlas = paint(68, 32, [&](int x, int y) {
        return x < 32 ? arrowPixel(x, y) : x >= 36 ? ringPixel(x - 36, y) : Color4B {0, 0, 0, 0};
    });
    engine::writePng(folder + "/ref_atlas.png", atlas);
    writeText(folder + "/ref_atlas.plist", kAtlas);
    engine::writePng(folder + "/stripes.png", paint(40, 40, stripesPixel));
    engine::writePng(folder + "/ref_0.png", paint(32, 16, glyphPixel));
    writeText(folder + "/ref.fnt", kFont);
    engine::writePng(folder + "/ball.png", paint(8, 8, ballPixel));
}

engine::Scene* buildReferenceScene(bool fadeToWhite)
{
    engine::FrameCache::shared().addAtlas("ref_atlas.plist");
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::ColorLayer::create({40, 40, 48, 255}));

    // Atlas sprites: plain, rotated, anchored at a corner and stretched, mirrored both ways.
    scene->addChild(arrow({90, 390}, 2));
    engine::Sprite* rotated = arrow({220, 390}, 1.5f);
    rotated->setRotation(30);
    scene->addChild(rotated);
    engine::Sprite* cornered = arrow({290, 360}, 1);
    cornered->setAnchorPoint({0, 0});
    // The separate scales replace the uniform one: 32 × 32 becomes 80 × 48, with its lower left
    // corner held at (290, 360).
    cornered->setScaleX(2.5f);
    cornered->setScaleY(1.5f);
    scene->addChild(cornered);
    engine::Sprite* mirroredX = arrow({460, 390}, 2);
    mirroredX->setFlipX(true);
    scene->addChild(mirroredX);
    engine::Sprite* mirroredY = arrow({550, 390}, 2);
    mirroredY->setFlipY(true);
    scene->addChild(mirroredY);
    engine::Sprite* ring = engine::Sprite::createWithFrameName("ring.png");
    ring->setPosition(680, 390);
    ring->setScale(2.5f);
    scene->addChild(ring);

    // Part of a file picture.
    engine::Sprite* part = engine::Sprite::create("stripes.png");
    // Starts at column 6, so two grey columns remain beside the bands and a shifted rectangle
    // would show.
    part->setPictureRect({6, 3, 24, 24});
    part->setPosition(90, 250);
    part->setScale(3);
    scene->addChild(part);

    // A label, and a sprite under a half-opaque parent.
    engine::BitmapLabel* label = engine::BitmapLabel::create("AB1", "ref.fnt");
    label->setPosition(230, 250);
    label->setScale(3);
    scene->addChild(label);
    engine::Node* faded = engine::Node::create();
    // This is the node's own opacity, which reaches the child, whereas the veil below has its 128
    // in the colour's alpha.
    faded->setOpacity(128);
    faded->addChild(arrow({330, 250}, 2));
    scene->addChild(faded);

    // A half-opaque blue layer; its child keeps full opacity.
    engine::ColorLayer* veil = engine::ColorLayer::create({0, 0, 255, 128}, 300, 150);
    veil->setPosition(380, 170);
    engine::Sprite* veiled = engine::Sprite::createWithFrameName("ring.png");
    veiled->setPosition(60, 75);
    veiled->setScale(2);
    veil->addChild(veiled);
    scene->addChild(veil);

    // A large rotated sprite seen through a clip box.
    ClipBox* clip = ClipBox::create({150, 110});
    clip->setPosition(620, 30);
    // At 160 units a side and turned by 45 degrees, the sprite spans about 226 units, more than
    // the 150 × 110 box either way, so the clip cuts all four sides.
    engine::Sprite* big = arrow({75, 55}, 5);
    big->setRotation(45);
    clip->addChild(big);
    scene->addChild(clip);

    // A streak moving right and up, its trail fading behind it.
    engine::MotionStreak* streak = engine::MotionStreak::create(1.0f, 3, 10, {255, 255, 0}, "ball.png");
    streak->setPosition(40, 40);
    // The streak makes the picture depend on time: after 0.1 s, a fifth of the move, it is at
    // (144, 60). Shots to be compared must be taken after the same running time.
    streak->runAction(engine::MoveTo::create(0.5, {560, 140}));
    scene->addChild(streak);

    if (fadeToWhite)
        scene->addChild(engine::makeAutoreleased<FadeTrigger>());
    return scene;
}

bool ReferenceApp::launched()
{
    engine::Engine::shared().runWithScene(buildReferenceScene(fade_));
    return true;
}

void ReferenceApp::wentToBackground()
{
    ++backgrounds;
    engine::Engine::shared().stopAnimation();
}

void ReferenceApp::cameToForeground()
{
    ++foregrounds;
    engine::Engine::shared().startAnimation();
}

// The stored picture is 800 × 480. compare() reports a total mismatch for any other size, so such
// shots need stretchedMisses().
std::string expectedReferencePath()
{
    return std::string(TEST_DATA_DIR) + "/expected/reference_800x480.png";
}

} // namespace render_test
