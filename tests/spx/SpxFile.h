// SpxFile: builds .sprite bytes for tests, record by record, and a temporary resource folder to
// put them (and their images) in.
#pragma once

#include "engine/core/Files.h"
#include "engine/render/Image.h"
#include "support/TempDir.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace spx_test {

// Big-endian writer of the file's fields.
class Bytes {
public:
    Bytes& u8(int v) { data.push_back(static_cast<uint8_t>(v)); return *this; }
    Bytes& s16(int v) { u8(v >> 8); return u8(v); }
    Bytes& s32(int v) { s16(v >> 16); return s16(v); }
    Bytes& text(const std::string& s) { data.insert(data.end(), s.begin(), s.end()); return *this; }
    Bytes& append(const Bytes& o) { data.insert(data.end(), o.data.begin(), o.data.end()); return *this; }
    std::string str() const { return std::string(data.begin(), data.end()); }
    std::vector<uint8_t> data;
};

struct Element {
    int tileSet = 0, tile = 0, transform = 0, x = 0, y = 0;
    int type = 1;
};

struct Frame {
    int x1 = -8, y1 = -16, x2 = 8, y2 = 0;
    std::vector<Element> elements;
    std::vector<std::array<int, 4>> collides;   // x1, y1, x2, y2
};

struct Item {
    int frame = 0, delay = 0;
};

struct Action {
    std::string name;
    int mode = 1;
    std::vector<Item> items;
};

struct TileSet {
    int mode = 2;
    int bitmapId = 0;
    std::vector<std::array<int, 4>> tiles;   // x1, y1, x2, y2 (mode 2)
    std::array<int, 4> grid {1, 1, 2, 3};    // mode 1
};

// A whole file, described by its records; bytes() writes it.
struct File {
    int magic = 0x53505833;
    int version = 10;
    std::vector<std::array<int, 3>> bitmaps;   // id, value A, value B
    std::vector<TileSet> tileSets;
    std::vector<Frame> frames;
    std::vector<Action> actions;

    Bytes header() const { Bytes b; b.s32(magic).u8(version); return b; }

    Bytes bytes() const
    {
        Bytes b = header();
        b.s16(static_cast<int>(bitmaps.size()));
        for (const auto& bm : bitmaps)
            b.s16(bm[0]).s16(bm[1]).s16(bm[2]);
        b.s16(static_cast<int>(tileSets.size()));
        for (const TileSet& t : tileSets) {
            b.u8(t.mode).s16(t.bitmapId);
            if (t.mode == 1) {
                for (int g : t.grid)
                    b.s16(g);
            } else {
                b.s16(static_cast<int>(t.tiles.size()));
                for (const auto& r : t.tiles)
                    b.s16(r[0]).s16(r[1]).s16(r[2]).s16(r[3]);
            }
        }
        b.s16(static_cast<int>(frames.size()));
        for (const Frame& f : frames) {
            b.s32(0).s16(f.x1).s16(f.y1).s16(f.x2).s16(f.y2);
            b.s16(static_cast<int>(f.elements.size()));
            for (const Element& e : f.elements)
                b.u8(e.type).s32(0).s16(e.tileSet).s16(e.tile).u8(e.transform).s16(e.x).s16(e.y);
            b.s16(static_cast<int>(f.collides.size()));
            for (const auto& r : f.collides)
                b.s16(r[0]).s16(r[1]).s16(r[2]).s16(r[3]);
        }
        b.s16(static_cast<int>(actions.size()));
        for (const Action& a : actions) {
            b.u8(static_cast<int>(a.name.size())).text(a.name).u8(a.mode).s16(0).s16(0).s16(10).s16(20);
            b.s16(static_cast<int>(a.items.size()));
            for (const Item& i : a.items) {
                b.s16(i.frame);
                if (a.mode == 1)
                    b.s32(i.delay);
            }
        }
        return b;
    }
};

// One bitmap (id 0), one tile list of a 16 × 8 tile at (4, 2), three frames of one tile each and
// two actions: "walk" of three steps of 100 ms, "stand" of one step.
inline File soldier()
{
    File f;
    f.bitmaps = {{0, 64, 32}};
    TileSet set;
    set.tiles = {{4, 2, 20, 10}, {0, 0, 8, 8}};
    f.tileSets = {set};
    for (int i = 0; i < 3; ++i) {
        Frame frame;
        frame.elements = {{0, 0, 0, 10 + i, 20}};
        frame.collides = {{10, 20, 30, 60}, {0, 0, 4 + i, 4}};
        f.frames.push_back(frame);
    }
    f.actions = {{"walk", 1, {{0, 100}, {1, 100}, {2, 100}}}, {"stand", 1, {{2, 50}}}};
    return f;
}

// A fresh folder that is the engine's only resource root while the object lives.
class ResourceDir : public game_test::TempDir {
public:
    ResourceDir()
    {
        engine::Files::shared().setRoots({path()});
        engine::Files::shared().setRecording(true);
    }
    ~ResourceDir()
    {
        engine::Files::shared().setRoots({});
        engine::Files::shared().clearRecord();
        engine::Files::shared().setRecording(false);
    }

    // A w × h opaque picture.
    void writeImage(const std::string& name, int w, int h) const
    {
        engine::Image image;
        image.width = w;
        image.height = h;
        image.rgba.assign(static_cast<std::size_t>(w * h * 4), 255);
        engine::writePng(file(name), image);
    }
};

} // namespace spx_test
