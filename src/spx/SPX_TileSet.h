// SPX_TileSet: the rectangles a sprite's elements cut out of one bitmap.
#pragma once

#include <vector>

// One rectangle in bitmap pixels; (x, y) is its top-left corner.
struct SPX_Tile {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

class SPX_TileSet {
public:
    enum Mode : int {
        MODE_GRID = 1,        // four grid values; no rectangles are stored and nothing is drawn
        MODE_TILE_LIST = 2,   // an explicit list of rectangles
    };

    SPX_TileSet() = default;
    SPX_TileSet(const SPX_TileSet&) = default;
    SPX_TileSet(SPX_TileSet&&) = default;
    SPX_TileSet& operator=(const SPX_TileSet&) = default;
    SPX_TileSet& operator=(SPX_TileSet&&) = default;
    virtual ~SPX_TileSet() = default;

    int mode = MODE_GRID;
    int bitmapId = 0;                 // the id of the bitmap the tiles are cut from
    int bitmapIndex = -1;             // index of that bitmap in the data, resolved by the loader
    int g1 = 0, g2 = 0, g3 = 0, g4 = 0;   // grid values (grid mode only)
    int tileCount = 0;                // g3 · g4 in grid mode, the list length otherwise
    std::vector<SPX_Tile> tiles;      // tile-list mode only
};
