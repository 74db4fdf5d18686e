/*
 * Makes frames that are already autoreleased, so a caller that keeps one must hold its own
 * reference.
 */
#include "engine/scene/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect)
{
    auto* frame = new SpriteFrame(texture, rect);
    frame->autorelease();
    return frame;
}

} // namespace engine
