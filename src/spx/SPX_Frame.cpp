/*
 * Draws a frame by passing one offset to its elements in order, skipping null ones.
 */
#include "spx/SPX_Frame.h"

void SPX_Frame::Render(SPX_Sprite* sprite, engine::Renderer& renderer, float x, float y) const
{
    for (const auto& element : elements)
        if (element)
            element->Render(sprite, renderer, x, y);
}
