/*
 * Draws one tile by following indices through the sprite's data: tileSetIndex picks a tile set,
 * whose bitmapIndex picks the bitmap and whose tile list gives the rectangle to cut out. Each
 * index is checked before use, and a failed check draws nothing.
 */
#include "spx/SPX_Element.h"

#include "spx/SPX_Data.h"
#include "spx/SPX_Render.h"
#include "spx/SPX_Sprite.h"

void SPX_Element::Render(SPX_Sprite*, engine::Renderer&, float, float) {}

void SPX_TileElement::Render(SPX_Sprite* sprite, engine::Renderer& renderer, float x, float y)
{
    const SPX_Data* data = sprite ? sprite->GetData() : nullptr;
    if (!data || tileSetIndex < 0 || tileSetIndex >= static_cast<int>(data->tileSets.size()))
        return;
    const SPX_TileSet& set = data->tileSets[static_cast<std::size_t>(tileSetIndex)];
    // Grid tile sets store no rectangles, so there is nothing to cut out of their bitmap.
    if (set.mode != SPX_TileSet::MODE_TILE_LIST || tileIndex < 0
        || tileIndex >= static_cast<int>(set.tiles.size()))
        return;
    if (set.bitmapIndex < 0 || set.bitmapIndex >= static_cast<int>(data->bitmaps.size()))
        return;
    const engine::Texture* texture = data->bitmaps[static_cast<std::size_t>(set.bitmapIndex)].texture.get();
    if (!texture)
        return;   // a missing image shows nothing
    const SPX_Tile& tile = set.tiles[static_cast<std::size_t>(tileIndex)];
    // The element's own placement is added to the caller's offset: x 5 with this->x 10 puts the
    // tile at file x 15.
    SPX_DrawRegion(renderer, *texture, tile.x, tile.y, tile.width, tile.height, transform,
                   x + this->x, y + this->y, sprite->DrawColor());
}
