// SPX_Element: what a frame draws. The tile element draws one tile of a tile set.
#pragma once

#include "spx/SPX_Transform.h"

namespace engine {
class Renderer;
}
class SPX_Sprite;

class SPX_Element {
public:
    virtual ~SPX_Element() = default;
    // Draws the element offset by (x, y) in file units; the base draws nothing.
    virtual void Render(SPX_Sprite* sprite, engine::Renderer& renderer, float x, float y);

    int value = 0;                      // from the file, not read by drawing
    float x = 0;                        // placement in sprite pixels, y growing downward
    float y = 0;
    SPX_Transform transform = SPX_TRANS_NONE;
};

class SPX_TileElement : public SPX_Element {
public:
    // Draws the tile with the element's placement. A tile whose bitmap has no texture, and any
    // tile of a grid-mode tile set, draws nothing.
    void Render(SPX_Sprite* sprite, engine::Renderer& renderer, float x, float y) override;

    int tileSetIndex = 0;   // into the data's tile sets
    int tileIndex = 0;      // into that tile set's tiles
};
