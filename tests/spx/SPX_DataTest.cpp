/*
 * Checks how sprite bytes become an SPX_Data model and how the model then gets its textures. Most
 * inputs start from the valid sample soldier() with one thing changed, or from a bare header
 * followed by hand-written fields when a record has to break off at an exact byte. The load table
 * sends each input through a real file and ReadData() and compares result codes, while the parse
 * tests call ParseData() on memory and look at the model itself. The image tests parse first,
 * because LoadBitmap() fills the bitmap entries that parsing created. Release pool, texture cache
 * and file record are shared between tests, so the fixtures empty the first two and a test clears
 * the record before it relies on it.
 */
#include "SpxFile.h"

#include "spx/SPX_Data.h"
#include "spx/SPX_Result.h"

#include "engine/core/Files.h"
#include "engine/core/ReleasePool.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using spx_test::Bytes;
using spx_test::File;

int Parse(const Bytes& bytes, SPX_Data& data)
{
    return data.ParseData(bytes.data.data(), static_cast<int>(bytes.data.size()));
}

// The bytes of a file up to and including its frame count, then the rest.
Bytes CutInsideFirstFrame(const File& f)
{
    Bytes all = f.bytes();
    // The same file without frames and actions is serialized to find where the first frame begins.
    // It ends with the frame count and the action count, two bytes each, so dropping the last two
    // bytes gives the offset just behind the frame count.
    File noFrames = f;
    noFrames.frames.clear();
    noFrames.actions.clear();
    const std::size_t frameStart = noFrames.bytes().data.size() - 2;   // before the action count
    // A frame without elements already takes 14 bytes: a 4-byte value, four 2-byte bounds and a
    // 2-byte element count. Nine bytes therefore end inside the third bound.
    all.data.resize(frameStart + 9);                                     // count, value, part of bounds
    return all;
}

// The bytes come from a function so that each input is built when its test runs, not while the
// static table is being filled.
struct LoadCase {
    const char* what;
    std::function<Bytes()> bytes;
    int expected;
};

// Sprite data is handed to the release pool when made; each test drains the pool at its end.
class SPX_DataLoad : public ::testing::TestWithParam<LoadCase> {
protected:
    void TearDown() override { engine::ReleasePool::shared().drain(); }
};

class SPX_DataParse : public ::testing::Test {
protected:
    void TearDown() override { engine::ReleasePool::shared().drain(); }
};

// Every row takes the whole path from a file on disk through ReadData(), so the code checked is
// the one a caller of ReadData() gets.
TEST_P(SPX_DataLoad, GivesItsResultCode)
{
    spx_test::ResourceDir dir;
    dir.write("case.sprite", GetParam().bytes().str());
    engine::Ref<SPX_Data> data = SPX_Data::Create();
    EXPECT_EQ(data->ReadData("case.sprite"), GetParam().expected);
    // The name is recorded on success; after any failure in the table it is still empty.
    EXPECT_EQ(data->fileName, GetParam().expected == 0 ? "case.sprite" : "");
}

// Changes a fresh copy of the sample, so a row differs from a valid file just by what its lambda
// touches and the rows cannot affect each other.
File With(std::function<void(File&)> change)
{
    File f = spx_test::soldier();
    change(f);
    return f;
}

// With no bitmaps, tile sets, frames or actions in the file, the version alone decides the result.
Bytes EmptySprite(int version)
{
    File f;
    f.version = version;
    return f.bytes();
}

// The sample has one tile set of two tiles and three frames, so tile set 1, tile 2 and frame 3 are
// each the first index past the end. In the hand-written rows the fields follow file order: for a
// tile set, s16(1) is the bitmap count, three s16(0) are that bitmap's id and two values, the next
// s16(1) is the tile set count, and u8 is the mode. A tile index is checked against the tile list
// in mode 2 but not in grid mode 1, which is why tile 40 passes there.
const LoadCase kLoadCases[] = {
    {"a valid file", [] { return spx_test::soldier().bytes(); }, SPX_OK},
    {"four empty counts", [] { return EmptySprite(10); }, SPX_OK},
    {"version 12", [] { return EmptySprite(12); }, SPX_OK},
    {"trailing bytes", [] { Bytes b = spx_test::soldier().bytes(); return b.s32(-1).s32(99); }, SPX_OK},
    {"wrong magic", [] { return With([](File& f) { f.magic = 0x53505832; }).bytes(); }, SPX_ERR_HEADER},
    {"version 9", [] { return EmptySprite(9); }, SPX_ERR_HEADER},
    {"version 13", [] { return EmptySprite(13); }, SPX_ERR_HEADER},
    {"an empty file", [] { return Bytes(); }, SPX_ERR_READ},
    {"only the magic", [] { Bytes b; return b.s32(0x53505833); }, SPX_ERR_READ},
    {"cut inside a frame", [] { return CutInsideFirstFrame(spx_test::soldier()); }, SPX_ERR_READ},
    {"cut inside an action", [] { Bytes b = spx_test::soldier().bytes(); b.data.resize(b.data.size() - 30); return b; }, SPX_ERR_READ},
    {"tile set mode 3", [] { return With([](File& f) { f.tileSets[0].mode = 3; }).bytes(); }, SPX_ERR_FORMAT},
    {"element type 2", [] { return With([](File& f) { f.frames[1].elements[0].type = 2; }).bytes(); }, SPX_ERR_FORMAT},
    {"element transform 8", [] { return With([](File& f) { f.frames[0].elements[0].transform = 8; }).bytes(); }, SPX_ERR_FORMAT},
    // A record cut short right after its leading byte: a wrong byte decides, a right one is a short read.
    {"tile set cut after mode 3", [] { Bytes b = File().header(); return b.s16(1).s16(0).s16(0).s16(0).s16(1).u8(3); }, SPX_ERR_FORMAT},
    {"tile set cut after mode 2", [] { Bytes b = File().header(); return b.s16(1).s16(0).s16(0).s16(0).s16(1).u8(2); }, SPX_ERR_READ},
    {"element cut after type 2", [] { Bytes b = File().header(); return b.s16(0).s16(0).s16(1).s32(0).s16(0).s16(0).s16(0).s16(0).s16(1).u8(2); }, SPX_ERR_FORMAT},
    {"element cut after type 1", [] { Bytes b = File().header(); return b.s16(0).s16(0).s16(1).s32(0).s16(0).s16(0).s16(0).s16(0).s16(1).u8(1); }, SPX_ERR_READ},
    {"tile set of an unknown bitmap", [] { return With([](File& f) { f.bitmaps = {{0, 1, 1}, {1, 1, 1}}; f.tileSets[0].bitmapId = 7; }).bytes(); }, SPX_ERR_NOT_FOUND},
    // Indexes that name nothing.
    {"element of tile set 1 of 1", [] { return With([](File& f) { f.frames[2].elements[0].tileSet = 1; }).bytes(); }, SPX_ERR_CREATE},
    {"element of tile set -1", [] { return With([](File& f) { f.frames[0].elements[0].tileSet = -1; }).bytes(); }, SPX_ERR_CREATE},
    {"element of tile 2 of 2", [] { return With([](File& f) { f.frames[0].elements[0].tile = 2; }).bytes(); }, SPX_ERR_CREATE},
    {"element of tile -1", [] { return With([](File& f) { f.frames[0].elements[0].tile = -1; }).bytes(); }, SPX_ERR_CREATE},
    {"grid element of any tile", [] { return With([](File& f) { f.tileSets[0].mode = 1; f.frames[0].elements[0].tile = 40; }).bytes(); }, SPX_OK},
    {"step of frame 3 of 3", [] { return With([](File& f) { f.actions[1].items[0].frame = 3; }).bytes(); }, SPX_ERR_CREATE},
    {"step of frame -1", [] { return With([](File& f) { f.actions[0].items[2].frame = -1; }).bytes(); }, SPX_ERR_CREATE},
    // Names and counts the bytes cannot hold.
    {"name of 127 bytes", [] { return With([](File& f) { f.actions[1].name = std::string(127, 'n'); }).bytes(); }, SPX_OK},
    {"name of 128 bytes", [] { return With([](File& f) { f.actions[1].name = std::string(128, 'n'); }).bytes(); }, SPX_ERR_READ},
    {"negative bitmap count", [] { Bytes b = File().header(); return b.s16(-1).s16(0).s16(0).s16(0); }, SPX_ERR_READ},
    {"negative frame count", [] { Bytes b = File().header(); return b.s16(0).s16(0).s16(-3).s16(0); }, SPX_ERR_READ},
    {"frame count beyond the bytes", [] { Bytes b = File().header(); b.s16(0).s16(0).s16(32767); b.data.resize(b.data.size() + 100); return b; }, SPX_ERR_READ},
    {"tile count beyond the bytes", [] { Bytes b = File().header(); b.s16(1).s16(0).s16(0).s16(0).s16(1).u8(2).s16(0).s16(30000); return b.s16(0).s16(0); }, SPX_ERR_READ},
};

INSTANTIATE_TEST_SUITE_P(Files, SPX_DataLoad, ::testing::ValuesIn(kLoadCases),
                         [](const ::testing::TestParamInfo<LoadCase>& info) {
                             // GoogleTest allows just letters, digits and underscores in these
                             // names and needs them unique, so two labels must differ in more than
                             // punctuation. "element of tile -1" becomes element_of_tile__1.
                             std::string name;
                             // The cast matters because isalnum() is undefined for a negative
                             // char.
                             for (const char* c = info.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST_F(SPX_DataParse, NamesThatDoNotResolveGiveFive)
{
    spx_test::ResourceDir dir;
    engine::Ref<SPX_Data> data = SPX_Data::Create();
    EXPECT_EQ(data->ReadData("missing.sprite"), SPX_ERR_OPEN);
    EXPECT_EQ(data->ReadData(""), SPX_ERR_OPEN);
    EXPECT_EQ(data->ReadData(nullptr), SPX_ERR_OPEN);
    // A negative length counts as having no data at all and gives the open error, whereas an empty
    // file gives the read error.
    EXPECT_EQ(data->ParseData("SPX3", -1), SPX_ERR_OPEN);
}

TEST_F(SPX_DataParse, ModelFollowsTheFile)
{
    File f = spx_test::soldier();
    // Id 3 appears twice, at positions 0 and 2, to pin down that a lookup returns the first match.
    // Id 5 sits at position 1, so an id cannot be mistaken for a position.
    f.bitmaps = {{3, 11, 12}, {5, 0, 0}, {3, 0, 0}};
    f.tileSets[0].bitmapId = 3;
    spx_test::TileSet grid;
    grid.mode = 1;
    grid.bitmapId = 5;
    grid.grid = {9, 9, 4, 6};
    f.tileSets.push_back(grid);
    f.frames[1].elements.push_back({0, 1, 6, -3, 7});
    f.actions.push_back({"untimed", 0, {{1, 0}, {0, 0}}});
    f.actions.push_back({"last", 1, {{2, 999}}});

    engine::Ref<SPX_Data> data = SPX_Data::Create();
    ASSERT_EQ(Parse(f.bytes(), *data), SPX_OK);

    ASSERT_EQ(data->bitmaps.size(), 3u);
    EXPECT_EQ(data->bitmaps[0].valueA, 11);
    EXPECT_EQ(data->bitmaps[0].valueB, 12);
    ASSERT_EQ(data->tileSets.size(), 2u);
    EXPECT_EQ(data->tileSets[0].bitmapIndex, 0);   // the first bitmap of id 3
    EXPECT_EQ(data->tileSets[1].bitmapIndex, 1);
    // A grid stores no tile rectangles; its count is the product of the last two grid numbers, 4 *
    // 6 = 24.
    EXPECT_EQ(data->tileSets[1].tileCount, 24);
    EXPECT_TRUE(data->tileSets[1].tiles.empty());
    const SPX_Tile& tile = data->tileSets[0].tiles[0];
    EXPECT_EQ((std::array<float, 4>{tile.x, tile.y, tile.width, tile.height}), (std::array<float, 4>{4, 2, 16, 8}));

    const SPX_Frame& frame = data->frames[1];
    EXPECT_EQ(frame.bounds, engine::Rect(-8, -16, 16, 16));
    ASSERT_EQ(frame.elements.size(), 2u);
    // Elements are held through a base type, so the cast also proves which kind was built. The
    // assertion after it stops the test before a null pointer is used.
    const auto* element = dynamic_cast<const SPX_TileElement*>(frame.elements[1].get());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->tileIndex, 1);
    EXPECT_EQ(element->transform, 6);
    EXPECT_EQ(element->x, -3);
    EXPECT_EQ(element->y, 7);
    // Stored from its lower edge: 10, 20, 30, 60 gives origin (10, 60), size (20, 40).
    EXPECT_EQ(frame.collides[0], engine::Rect(10, 60, 20, 40));
    EXPECT_EQ(frame.GetCollideCount(), 2);

    // The untimed action's items are two bytes each, so the action after it still reads right.
    ASSERT_EQ(data->actions.size(), 4u);
    EXPECT_EQ(data->actions[2].sequence.size(), 2u);
    EXPECT_EQ(data->actions[2].sequence[0].delay, 0);
    EXPECT_STREQ(data->actions[3].name.data(), "last");
    EXPECT_EQ(data->actions[3].sequence[0].delay, 999);
    EXPECT_EQ(data->actions[0].bounds, engine::Rect(0, 0, 10, 20));

    // Action names match whole and case-sensitively: neither a different capital nor a prefix
    // finds "stand". Null is answered with -1 like an unknown name.
    EXPECT_EQ(data->GetActionIndex("stand"), 1);
    EXPECT_EQ(data->GetActionIndex("Stand"), -1);
    EXPECT_EQ(data->GetActionIndex("stan"), -1);
    EXPECT_EQ(data->GetActionIndex(nullptr), -1);
    EXPECT_EQ(data->GetBitmapIndex(3), 0);
    EXPECT_EQ(data->GetBitmapIndex(4), -1);
}

TEST_F(SPX_DataParse, CountsBeyondTheBytesAllocateNothing)
{
    Bytes b = File().header();
    // The header is followed by a claim of 32767 frames with four bytes left to hold them.
    b.s16(0).s16(0).s16(32767).s32(0);
    engine::Ref<SPX_Data> data = SPX_Data::Create();
    EXPECT_EQ(Parse(b, *data), SPX_ERR_READ);
    // A capacity of zero shows that the count was refused before any room was reserved, not merely
    // that the frames were dropped afterwards.
    EXPECT_EQ(data->frames.capacity(), 0u);

    // An element count of 30000 inside a frame.
    Bytes e = File().header();
    e.s16(0).s16(0).s16(1).s32(0).s16(0).s16(0).s16(0).s16(0).s16(30000).s32(0).s32(0);
    engine::Ref<SPX_Data> second = SPX_Data::Create();
    EXPECT_EQ(Parse(e, *second), SPX_ERR_READ);
    // The frame itself fits and is created; it is the element count inside it that is refused,
    // with eight bytes left for 30000 elements.
    ASSERT_EQ(second->frames.size(), 1u);
    EXPECT_EQ(second->frames[0].elements.capacity(), 0u);
}

class SPX_DataImages : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The cache outlives the test, and the tests reuse names such as npc1.png, so a texture
        // left behind could answer for a later test's file.
        engine::TextureCache::shared().clear();
        engine::ReleasePool::shared().drain();
    }
    // Tells whether a file name was looked up, found or not. That makes a request for a missing
    // image visible, which the texture pointer alone cannot show.
    bool Asked(const std::string& name) const
    {
        for (const auto& lookup : engine::Files::shared().record())
            if (lookup.name == name)
                return true;
        return false;
    }
    spx_test::ResourceDir dir;
};

TEST_F(SPX_DataImages, OneBitmapTakesTheNameAndSeveralAddTheirIds)
{
    dir.writeImage("npc1.png", 4, 4);
    dir.writeImage("npc30.png", 4, 4);
    // This image is wider than the others so that its width identifies it, and npc32.png is left
    // out on purpose.
    dir.writeImage("npc31.png", 8, 4);

    engine::Ref<SPX_Data> one = SPX_Data::Create();
    ASSERT_EQ(Parse(spx_test::soldier().bytes(), *one), SPX_OK);
    EXPECT_EQ(one->LoadBitmap("npc1.png"), SPX_OK);
    ASSERT_NE(one->bitmaps[0].texture, nullptr);
    EXPECT_EQ(one->LoadBitmap("npc1"), SPX_OK);
    EXPECT_NE(one->bitmaps[0].texture, nullptr);

    File f = spx_test::soldier();
    f.bitmaps = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    engine::Ref<SPX_Data> several = SPX_Data::Create();
    ASSERT_EQ(Parse(f.bytes(), *several), SPX_OK);
    // Drops the lookups made so far, so that Asked() answers for the next call alone.
    engine::Files::shared().clearRecord();
    // With several bitmaps each id goes between the name and its extension: npc3.png with ids 0, 1
    // and 2 asks for npc30.png, npc31.png and npc32.png.
    EXPECT_EQ(several->LoadBitmap("npc3.png"), SPX_OK);
    EXPECT_TRUE(Asked("npc30.png"));
    EXPECT_TRUE(Asked("npc31.png"));
    EXPECT_TRUE(Asked("npc32.png"));
    ASSERT_NE(several->bitmaps[1].texture, nullptr);
    EXPECT_EQ(several->bitmaps[1].texture->width(), 8);
    EXPECT_EQ(several->bitmaps[2].texture, nullptr);   // missing: no texture, no failure

    // Naming one bitmap uses the file name as it is, with no id added, and fills the entry left
    // empty above. The value 9 matches none of the three bitmaps.
    EXPECT_EQ(several->LoadBitmap("npc1.png", 2), SPX_OK);
    EXPECT_NE(several->bitmaps[2].texture, nullptr);
    EXPECT_EQ(several->LoadBitmap("npc1.png", 9), SPX_ERR_NOT_FOUND);
}

TEST_F(SPX_DataImages, DeleteTextureReleasesThroughTheCache)
{
    dir.writeImage("npc1.png", 4, 4);
    engine::Ref<SPX_Data> data = SPX_Data::Create();
    ASSERT_EQ(Parse(spx_test::soldier().bytes(), *data), SPX_OK);
    data->LoadBitmap("npc1.png");
    // A plain pointer adds no reference of its own; the bitmap's reference is what keeps the
    // texture alive once the cache has let go.
    engine::Texture* texture = data->bitmaps[0].texture.get();
    ASSERT_NE(texture, nullptr);
    // One entry beforehand makes the zero below mean that this texture was removed.
    ASSERT_EQ(engine::TextureCache::shared().size(), 1u);

    // Null is accepted, so a caller may pass the texture of a bitmap whose image was missing.
    SPX_DeleteTexture(nullptr);
    SPX_DeleteTexture(texture);
    EXPECT_EQ(engine::TextureCache::shared().size(), 0u);
    // The bitmap still refers to a live texture; the next lookup loads a fresh one.
    EXPECT_EQ(data->bitmaps[0].texture->width(), 4);
    EXPECT_NE(engine::TextureCache::shared().get("npc1.png"), nullptr);
}

} // namespace
