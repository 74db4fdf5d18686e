// Sprite: a picture. Anchor (0.5, 0.5); content size = picture size.
//
// The picture is the whole texture (a sprite made from a file) or the atlas frame it was made
// from. setPictureRect(r) shows the part r of the picture, in texture pixels from the picture's
// top-left corner, y down, and sets the content size to r's size. A missing picture gives an empty
// sprite (no texture, size 0) that draws nothing.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Sprite : public Node {
public:
    static Sprite* create();                                   // empty
    static Sprite* create(const std::string& file);            // through the texture cache
    // Through the frame cache; a frame it does not hold is recorded as a missing resource.
    static Sprite* createWithFrameName(const std::string& frameName);
    static Sprite* createWithFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);   // rect in texture pixels

    Texture* texture() const { return texture_.get(); }
    void setTexture(Texture* texture);           // keeps content size and rectangle
    void setPictureRect(const Rect& rect);       // relative to the picture, sets the content size
    const Rect& pictureRect() const { return rect_; }
    void setDisplayFrame(SpriteFrame* frame);    // texture, picture and content size from the frame
    bool isDisplayingFrame(const SpriteFrame* frame) const;
    const Rect& picture() const { return picture_; }   // the picture in texture pixels
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setBlend(BlendMode blend) { blend_ = blend; }

    void draw(Renderer& renderer) override;

protected:
    friend struct Factory;
    Sprite();
    void dumpFields(std::string& out) const override;

private:
    void assign(Texture* texture, const Rect& picture);

    Ref<Texture> texture_;
    Rect picture_;   // the whole picture in texture pixels (texture or atlas frame)
    Rect rect_;      // the shown part, relative to the picture
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Premultiplied;
};

} // namespace engine
