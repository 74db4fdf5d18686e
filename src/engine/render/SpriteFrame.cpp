/*
 * Creates autoreleased frames; a caller that keeps one must hold a reference.
 */
#include "engine/render/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect)
{
    return makeAutoreleased<SpriteFrame>(texture, rect);
}

} // namespace engine
