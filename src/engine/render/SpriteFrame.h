// SpriteFrame: a named part of a texture (an atlas frame), in texture pixels from the texture's
// top-left corner, y down. Atlas frames are never rotated or trimmed.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteFrame : public Object {
public:
    static SpriteFrame* create(Texture* texture, const Rect& rect);

    Texture* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }

private:
    friend struct Factory;
    SpriteFrame(Texture* texture, const Rect& rect) : texture_(texture), rect_(rect) {}

    Ref<Texture> texture_;
    Rect rect_;
};

} // namespace engine
