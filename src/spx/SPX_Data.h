// SPX_Data: everything one .sprite file holds (bitmaps, tile sets, frames, actions) and its loader.
// Filled once by ReadData and LoadBitmap, then read-only and shared by reference count between the
// sprite cache and every sprite made from it.
//
// The file is big-endian: magic "SPX3", a version byte 10..12, then counted records of bitmaps,
// tile sets, frames (with their elements and collide rectangles) and actions. Loading gives 0 or a
// code of SPX_Result; a damaged file always ends in a code, never in a read past its end or an
// allocation its bytes cannot back.
#pragma once

#include "spx/SPX_Action.h"
#include "spx/SPX_Bitmap.h"
#include "spx/SPX_Frame.h"
#include "spx/SPX_TileSet.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

class SPX_Data : public engine::Object {
public:
    static constexpr int kMagic = 0x53505833;   // "SPX3"
    static constexpr int kMinVersion = 10;
    static constexpr int kMaxVersion = 12;

    SPX_Data() = default;
    ~SPX_Data() override;
    static engine::Ref<SPX_Data> Create();          // a new empty data, held by the handle and the release pool

    // Resolves, reads and parses a resource file; the file name is stored on success.
    int ReadData(const char* fileName);
    // The steps of ReadData: the full path of a resource (5 when it resolves to no file), the
    // bytes of a file (11 when unreadable), and the parse of a whole file held in memory.
    static int ResolvePath(const char* fileName, std::string& fullPath);
    static int ReadFileBytes(const std::string& fullPath, std::vector<uint8_t>& bytes);
    int ParseData(const void* bytes, int size);

    // Loads the texture of every bitmap from images named after imageName: imageName (with ".png"
    // added when it has none) for a single bitmap, stem + id + ".png" for several. Returns 0.
    int LoadBitmap(const char* imageName);
    // The image LoadBitmap(imageName) loads for a bitmap of that id among count bitmaps.
    static std::string BitmapImageName(const std::string& imageName, std::size_t count, int id);
    // Loads imageFile as the texture of the bitmap with that id; 4 when no bitmap has it.
    int LoadBitmap(const char* imageFile, int bitmapId);

    int GetActionIndex(const char* name) const;     // first exact match, or -1
    int GetBitmapIndex(int id) const;               // first bitmap with that id, or -1

    std::string fileName;                            // as passed to ReadData, set on success
    std::vector<SPX_Bitmap> bitmaps;                 // file order, as are all four
    std::vector<SPX_TileSet> tileSets;
    std::vector<SPX_Frame> frames;
    std::vector<SPX_Action> actions;
};
