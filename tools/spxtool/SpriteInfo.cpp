/*
 * Writes a loaded sprite file as indented text, one part after another: bitmaps, tile sets,
 * frames, actions. Each part opens with its count and numbers its items from 0, and later parts
 * refer back to those numbers: a frame's elements name tile sets and tiles, and an action's steps
 * name frames. It only reads the data, and also puts load result codes into words.
 */
#include "SpriteInfo.h"

#include "spx/SPX_Data.h"
#include "spx/SPX_Result.h"

#include <ostream>

namespace {

// Origin first, then the size joined by an x: a rectangle at 2, 3 of 10 by 20 prints as "2 3
// 10x20".
std::ostream& operator<<(std::ostream& out, const engine::Rect& r)
{
    return out << r.origin.x << ' ' << r.origin.y << ' ' << r.size.width << 'x' << r.size.height;
}

void PrintBitmaps(const SPX_Data& data, const std::string& imageName, std::ostream& out)
{
    out << "bitmaps " << data.bitmaps.size() << '\n';
    for (std::size_t i = 0; i < data.bitmaps.size(); ++i) {
        const SPX_Bitmap& b = data.bitmaps[i];
        out << "  bitmap " << i << " id " << b.id << " values " << b.valueA << ' ' << b.valueB;
        // The image name depends on the number of bitmaps as well as the id, so it is asked of
        // SPX_Data rather than put together here.
        out << " image " << SPX_Data::BitmapImageName(imageName, data.bitmaps.size(), b.id);
        // A bitmap may have no texture; the report says so and goes on.
        if (b.texture)
            out << ' ' << b.texture->width() << 'x' << b.texture->height();
        else
            out << " missing";
        out << '\n';
    }
}

void PrintTileSets(const SPX_Data& data, std::ostream& out)
{
    out << "tile sets " << data.tileSets.size() << '\n';
    for (std::size_t i = 0; i < data.tileSets.size(); ++i) {
        const SPX_TileSet& s = data.tileSets[i];
        // The id is matched against the ids in the bitmaps part, which need not equal the
        // positions there.
        out << "  tile set " << i << " bitmap id " << s.bitmapId << " (bitmap " << s.bitmapIndex << ")";
        // A grid set prints its four numbers and tile count on one line, and the continue passes
        // over the tile list.
        if (s.mode == SPX_TileSet::MODE_GRID) {
            out << " grid " << s.g1 << ' ' << s.g2 << ' ' << s.g3 << ' ' << s.g4 << " (" << s.tileCount
                << " tiles, not drawn)\n";
            continue;
        }
        out << " tiles " << s.tiles.size() << '\n';
        for (std::size_t t = 0; t < s.tiles.size(); ++t) {
            const SPX_Tile& tile = s.tiles[t];
            out << "    tile " << t << ' ' << tile.x << ' ' << tile.y << ' ' << tile.width << 'x' << tile.height << '\n';
        }
    }
}

void PrintFrames(const SPX_Data& data, std::ostream& out)
{
    out << "frames " << data.frames.size() << '\n';
    for (std::size_t i = 0; i < data.frames.size(); ++i) {
        const SPX_Frame& f = data.frames[i];
        // The element count covers every kind of element, including those the loop below leaves
        // out.
        out << "  frame " << i << " bounds " << f.bounds << " elements " << f.elements.size() << " collides "
            << f.collides.size() << '\n';
        for (std::size_t e = 0; e < f.elements.size(); ++e) {
            // Only tile elements are listed. The others are passed over but still use up a number,
            // so the list may run 0, 2, 3.
            const auto* tile = dynamic_cast<const SPX_TileElement*>(f.elements[e].get());
            if (!tile)
                continue;
            out << "    element " << e << " tile set " << tile->tileSetIndex << " tile " << tile->tileIndex
                << " transform " << tile->transform << " at " << tile->x << ' ' << tile->y << '\n';
        }
        // Collide rectangles as the file has them: left, top, width x height (y downward).
        for (std::size_t c = 0; c < f.collides.size(); ++c) {
            // The stored origin.y is the lower edge, so the top is found by taking off the height:
            // 10 with a height of 30 prints -20. The frame's bounds above are printed without this
            // step.
            const engine::Rect& r = f.collides[c];
            out << "    collide " << c << ' ' << r.origin.x << ' ' << r.origin.y - r.size.height << ' '
                << r.size.width << 'x' << r.size.height << '\n';
        }
    }
}

void PrintActions(const SPX_Data& data, std::ostream& out)
{
    out << "actions " << data.actions.size() << '\n';
    for (std::size_t i = 0; i < data.actions.size(); ++i) {
        const SPX_Action& a = data.actions[i];
        // The name is printed through a bare pointer, so it ends at its first zero byte.
        out << "action " << i << " \"" << a.name.data() << "\" steps " << a.sequence.size() << ':';
        // A step reads as frame/delay: "3/80ms" shows frame 3 for 80 ms.
        for (const SPX_SequenceItem& item : a.sequence)
            out << ' ' << item.frameIndex << '/' << item.delay << "ms";
        out << '\n';
    }
}

} // namespace

// The calls follow the order of reference, so a reader meets each index after the list it points
// into.
void PrintSpriteInfo(const SPX_Data& data, const std::string& imageName, std::ostream& out)
{
    PrintBitmaps(data, imageName, out);
    PrintTileSets(data, out);
    PrintFrames(data, out);
    PrintActions(data, out);
}

// The texts are literals, so the caller has nothing to free. A code outside the list gets the
// default text.
const char* DescribeResult(int code)
{
    switch (code) {
    case SPX_OK: return "loaded";
    case SPX_ERR_CREATE: return "an index names nothing, or memory ran out";
    case SPX_ERR_NOT_FOUND: return "a tile set names a bitmap id that no bitmap has";
    case SPX_ERR_OPEN: return "no such file";
    case SPX_ERR_FORMAT: return "a tile set mode, element type or transform the format does not have";
    case SPX_ERR_READ: return "the file cannot be read, ends early or holds impossible counts";
    case SPX_ERR_HEADER: return "not a sprite file (wrong magic or version)";
    default: return "unknown result";
    }
}
