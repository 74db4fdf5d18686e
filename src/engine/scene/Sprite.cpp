/*
 * Draws a rectangular part of a texture as one quad the size of the node's content box. Two
 * rectangles pick the part: picture_ is a region of the texture, and rect_ is a window measured
 * from that region's corner. assign() sets both along with the texture and content size, and
 * setPictureRect() then changes the window alone. A sprite without a texture is valid and draws
 * nothing.
 */
#include "engine/scene/Sprite.h"

#include "engine/core/Files.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureCache.h"

#include <cstdio>

namespace engine {

Sprite* Sprite::create()
{
    return makeAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file)
{
    Sprite* sprite = create();
    if (Texture* texture = TextureCache::shared().get(file))
        sprite->assign(texture, Rect(0, 0, texture->size().width, texture->size().height));
    return sprite;
}

Sprite* Sprite::createWithFrameName(const std::string& frameName)
{
    SpriteFrame* frame = FrameCache::shared().find(frameName);
    // A name not found is noted with Files, and the null frame goes on to createWithFrame(), which
    // returns an empty sprite rather than null.
    if (!frame)
        Files::shared().markMissing(frameName);
    return createWithFrame(frame);
}

Sprite* Sprite::createWithFrame(SpriteFrame* frame)
{
    Sprite* sprite = create();
    if (frame)
        sprite->setDisplayFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture)
{
    Sprite* sprite = create();
    if (texture)
        sprite->assign(texture, Rect(0, 0, texture->size().width, texture->size().height));
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect)
{
    Sprite* sprite = create();
    if (texture)
        sprite->assign(texture, rect);
    return sprite;
}

Sprite::Sprite()
{
    setAnchorPoint({0.5f, 0.5f});
}

void Sprite::assign(Texture* texture, const Rect& picture)
{
    texture_ = texture;
    picture_ = picture;
    rect_ = Rect(0, 0, picture.size.width, picture.size.height);
    setContentSize(picture.size);
}

void Sprite::setTexture(Texture* texture)
{
    // Unlike assign(), this leaves both rectangles and the content size alone, so the same region
    // is read from the new texture.
    texture_ = texture;
}

void Sprite::setPictureRect(const Rect& rect)
{
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    if (frame)
        assign(frame->texture(), frame->rect());
}

bool Sprite::isDisplayingFrame(const SpriteFrame* frame) const
{
    // A window changed by setPictureRect() makes this false even while the frame's texture and
    // region are still set.
    return frame && frame->texture() == texture_.get() && frame->rect() == picture_ && rect_.origin == Point(0, 0) &&
           rect_.size == picture_.size;
}

void Sprite::draw(Renderer& renderer)
{
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0 || displayedOpacity() == 0)
        return;
    const float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
    if (tw <= 0 || th <= 0)
        return;
    // With a texture 256 wide, a picture at x 64 and a window at x 0 of width 32, u runs from 0.25
    // to 0.375.
    float u0 = (picture_.origin.x + rect_.origin.x) / tw;
    float u1 = (picture_.origin.x + rect_.origin.x + rect_.size.width) / tw;
    float vTop = (picture_.origin.y + rect_.origin.y) / th;
    float vBottom = (picture_.origin.y + rect_.origin.y + rect_.size.height) / th;
    // Swapping texture coordinates mirrors the picture while the quad's corners stay put.
    if (flipX_)
        std::swap(u0, u1);
    if (flipY_)
        std::swap(vTop, vBottom);
    const uint8_t a = displayedOpacity();
    // Colour is scaled by opacity: red 200 at opacity 128 gives 200 · 128 / 255 = 100, computed as
    // int so the product cannot overflow.
    const Color4B c {static_cast<uint8_t>(color().r * a / 255), static_cast<uint8_t>(color().g * a / 255),
                     static_cast<uint8_t>(color().b * a / 255), a};
    const float w = contentSize().width, h = contentSize().height;
    const Vertex corners[4] = {{{0, 0}, u0, vBottom, c}, {{w, 0}, u1, vBottom, c}, {{w, h}, u1, vTop, c},
                               {{0, h}, u0, vTop, c}};
    renderer.quad(texture_.get(), corners, blend_);
}

void Sprite::dumpFields(std::string& out) const
{
    Node::dumpFields(out);
    const std::string picture = !texture_ ? "<none>"
                                : texture_->path().empty() ? "<generated>"
                                                           : Files::shared().relativeToRoot(texture_->path());
    char text[512];
    // snprintf cuts text that exceeds the buffer, so a very long path loses the fields after it.
    std::snprintf(text, sizeof text, " picture=%s rect=(%.0f,%.0f,%.0f,%.0f)%s%s",
                  picture.c_str(),
                  rect_.origin.x, rect_.origin.y, rect_.size.width, rect_.size.height, flipX_ ? " flipX" : "",
                  flipY_ ? " flipY" : "");
    out += text;
}

} // namespace engine
