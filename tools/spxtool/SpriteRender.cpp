/*
 * Draws each step of one action to its own PNG file. RenderAction checks the request, measures one
 * box that holds all the steps, and places the sprite so that this box sits in the top-left corner
 * of an offscreen surface. Then, for each step, it draws a checkerboard, the sprite and, if asked,
 * the collide outlines, reads the pixels back and crops them. Since box and scale are shared, all
 * the pictures have one size and line up. File coordinates run downward and surface coordinates
 * upward, so several steps turn y over.
 */
#include "SpriteRender.h"

#include "spx/SPX_Data.h"
#include "spx/SPX_Sprite.h"

#include "engine/core/ReleasePool.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "hosts/headless/OffscreenContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace {

constexpr int kSurfaceWidth = 800;    // one design point per pixel
constexpr int kSurfaceHeight = 480;
// In the file's units, so the margin grows with the scale, while the squares of kChecker keep
// their size in pixels.
constexpr float kMargin = 4;
constexpr float kChecker = 8;
constexpr engine::Color4B kCheckerLight {190, 190, 190, 255};
constexpr engine::Color4B kCheckerDark {150, 150, 150, 255};
// Rectangle 0 is the head in the game's sprites, the others body zones.
constexpr std::array<engine::Color4B, 4> kCollideColours {{
    {255, 0, 0, 255}, {0, 200, 0, 255}, {0, 80, 255, 255}, {255, 200, 0, 255},
}};

engine::Rect Union(const engine::Rect& a, const engine::Rect& b)
{
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    const float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

// The file-space box (y downward) that every step of the action fits in.
engine::Rect ActionBox(const SPX_Data& data, const SPX_Action& action)
{
    // The first frame's bounds replace the default box; joining them to it could stretch the
    // result towards a place no frame covers. RenderAction has already refused an action with no
    // steps.
    bool first = true;
    engine::Rect box;
    for (const SPX_SequenceItem& item : action.sequence) {
        // Collide boxes count too, even when they aren't drawn, so the picture's size is the same
        // with and without the outlines.
        const SPX_Frame& frame = data.frames[static_cast<std::size_t>(item.frameIndex)];
        box = first ? frame.bounds : Union(box, frame.bounds);
        first = false;
        for (const engine::Rect& c : frame.collides)
            box = Union(box, {c.origin.x, c.origin.y - c.size.height, c.size.width, c.size.height});
    }
    // The margin goes on all four sides: a box of 20x30 becomes 28x38.
    return {box.origin.x - kMargin, box.origin.y - kMargin, box.size.width + 2 * kMargin,
            box.size.height + 2 * kMargin};
}

// A null texture with all texture coordinates at zero gives a plain coloured quad.
void Fill(engine::Renderer& r, const engine::Rect& box, engine::Color4B colour)
{
    const engine::Vertex corners[4] = {
        {{box.minX(), box.minY()}, 0, 0, colour},
        {{box.maxX(), box.minY()}, 0, 0, colour},
        {{box.maxX(), box.maxY()}, 0, 0, colour},
        {{box.minX(), box.maxY()}, 0, 0, colour},
    };
    r.quad(nullptr, corners);
}

void Checkerboard(engine::Renderer& r, float width, float height)
{
    // x and y count from the top-left corner, and y is turned over for the surface: the first row
    // covers 472 to 480. The last squares may reach past width and height; Crop cuts them off.
    for (float y = 0; y < height; y += kChecker)
        for (float x = 0; x < width; x += kChecker) {
            const bool light = (static_cast<int>(x / kChecker) + static_cast<int>(y / kChecker)) % 2 == 0;
            Fill(r, {x, kSurfaceHeight - y - kChecker, kChecker, kChecker}, light ? kCheckerLight : kCheckerDark);
        }
}

void Outline(engine::Renderer& r, const engine::Rect& box, engine::Color4B colour)
{
    // Four strips one unit thick, all inside the box: the far edges start one unit back from its
    // maximum.
    Fill(r, {box.minX(), box.minY(), box.size.width, 1}, colour);
    Fill(r, {box.minX(), box.maxY() - 1, box.size.width, 1}, colour);
    Fill(r, {box.minX(), box.minY(), 1, box.size.height}, colour);
    Fill(r, {box.maxX() - 1, box.minY(), 1, box.size.height}, colour);
}

// Keeps the top-left corner, taking row 0 as the top. Rows are copied one by one because the two
// images differ in row length, and the minimum keeps the copy inside the source if rounding asks
// for one pixel too many.
engine::Image Crop(const engine::Image& image, int width, int height)
{
    engine::Image out;
    out.width = std::min(width, image.width);
    out.height = std::min(height, image.height);
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    for (int y = 0; y < out.height; ++y)
        std::copy_n(image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * image.width * 4, out.width * 4,
                    out.rgba.begin() + static_cast<std::ptrdiff_t>(y) * out.width * 4);
    return out;
}

} // namespace

bool RenderAction(SPX_Data& data, const RenderOptions& options, std::ostream& log, std::string& error)
{
    const int actionCount = static_cast<int>(data.actions.size());
    // The index must be proved in range before it is used on data.actions below.
    if (options.action < 0 || options.action >= actionCount) {
        error = "no action " + std::to_string(options.action) + " (the file has " + std::to_string(actionCount) + ")";
        return false;
    }
    const SPX_Action& action = data.actions[static_cast<std::size_t>(options.action)];
    if (action.sequence.empty()) {
        error = "action " + std::to_string(options.action) + " has no steps";
        return false;
    }
    engine::Ref<SPX_Sprite> sprite(SPX_Sprite::create(&data));
    if (!sprite) {
        error = "the sprite cannot be shown: its first action has no steps";
        return false;
    }

    // Fit the box on the surface, its top-left corner at the surface's top-left. Of the sprite's
    // orientations only the mirror changes its drawing.
    engine::Rect box = ActionBox(data, action);
    sprite->SetTransform(options.transform);
    // Reads the transform back, so the box follows what the sprite holds rather than what was
    // asked for. Mirroring swaps and negates the x edges: a box from -10 to 20 becomes one from
    // -20 to 10, with the same width.
    if (sprite->GetTransform() == SPX_TRANS_MIRROR)
        box.origin.x = -box.maxX();
    // The asked scale is an upper limit. A 400x100 box at scale 4 gets min(4, 2, 4.8) = 2, and so
    // a picture of 800x200.
    const float scale = std::min({options.scale, kSurfaceWidth / box.size.width, kSurfaceHeight / box.size.height});
    // Rounded up, so a part-covered last pixel is kept.
    const int width = static_cast<int>(std::ceil(box.size.width * scale));
    const int height = static_cast<int>(std::ceil(box.size.height * scale));
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(scale);
    // Brings the box's corner to the surface's top-left. With a box top of -20 and scale 2, the
    // sprite's origin lands at 480 - 40 = 440, and the top, 40 pixels higher, at 480.
    sprite->setPosition(-box.origin.x * scale, kSurfaceHeight + box.origin.y * scale);
    sprite->SetAction(options.action, true);

    // Comes before the renderer, which needs a current GL context, and being declared first it is
    // also destroyed after it. On failure create has been given error to fill.
    auto context = hosts::OffscreenContext::create(kSurfaceWidth, kSurfaceHeight, error);
    if (!context)
        return false;
    engine::GLRenderer renderer;
    // The count belongs to the action chosen by SetAction above, so that call has to come first.
    for (int step = 0; step < sprite->GetSequenceCount(); ++step) {
        sprite->SetSequenceIndex(step);
        renderer.beginFrame(kSurfaceWidth, kSurfaceHeight);
        // Later drawing covers earlier, so the ground goes first and the outlines last.
        Checkerboard(renderer, static_cast<float>(width), static_cast<float>(height));
        sprite->visit(renderer, 255);
        if (options.collide)
            for (int c = 0; c < sprite->GetFrameCollideCount(); ++c)
                Outline(renderer, sprite->GetFrameCollideFromIndex(c),
                        kCollideColours[static_cast<std::size_t>(c) % kCollideColours.size()]);
        renderer.endFrame();
        engine::Image pixels;
        if (!renderer.readPixels(pixels)) {
            error = "the offscreen picture cannot be read back";
            return false;
        }
        char name[64];
        // Steps have at least two digits, so the names sort in order up to step 99:
        // "_action2_step07.png". Files already written stay in place if a later step fails.
        std::snprintf(name, sizeof name, "_action%d_step%02d.png", options.action, step);
        const std::string path = options.outDir + "/" + options.stem + name;
        if (!engine::writePng(path, Crop(pixels, width, height))) {
            error = "cannot write " + path;
            return false;
        }
        log << path << " frame " << sprite->GetSequenceFrameIndex() << " delay "
            << action.sequence[static_cast<std::size_t>(step)].delay << "ms\n";
    }
    // Drained while the context and renderer still exist, so anything released here can still
    // reach them.
    engine::ReleasePool::shared().drain();
    return true;
}
