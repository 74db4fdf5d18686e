/*
 * Reads a sprite file into bitmaps, tile sets, frames and actions, and attaches textures to the
 * bitmaps. ReadData finds the file, loads its bytes and passes them to ParseData, which runs a
 * Parser over them. Records are read in dependency order, since elements are checked against the
 * tile sets and actions against the frames; bitmap ids are resolved last. Any nonzero result stops
 * the reading and leaves the records filled so far in the object, so a failed object is not fit
 * for use. Textures are loaded separately, through LoadBitmap.
 */
#include "spx/SPX_Data.h"

#include "spx/SPX_Result.h"

#include "engine/core/Files.h"
#include "io/IO_Exception.h"
#include "io/IO_InputBuffer.h"
#include "io/IO_InputDataStream.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

// Smallest size of each record in bytes, so that a count the remaining bytes cannot hold is
// refused before anything is sized to it. Tile sets and elements count only their leading mode or
// type byte: a record cut short after a wrong one is a wrong record (7), not a short read.
constexpr int kBitmapRecordBytes = 6;
constexpr int kTileSetRecordBytes = 1;        // the mode byte
constexpr int kTileRecordBytes = 8;
// 4 + 8 + 2 bytes. These sizes are lower bounds: one set too high would refuse valid files, one
// too low only weakens the early check.
constexpr int kFrameRecordBytes = 14;         // value, bounds, an element count
constexpr int kElementRecordBytes = 1;        // the type byte
constexpr int kCollideRecordBytes = 8;
// 1 byte of name length, 1 of mode, 8 of bounds and 2 of item count.
constexpr int kActionRecordBytes = 12;        // empty name, mode, bounds, an empty item count
constexpr int kItemBytes = 2;
constexpr int kTimedItemBytes = 6;

constexpr int kElementTypeTile = 1;
constexpr int kActionModeTimed = 1;

// Reads the records of one file; every reader gives 0 or a result code.
class Parser {
public:
    Parser(IO_InputDataStream& in, SPX_Data& data) : in_(in), data_(data) {}

    int ReadAll();

private:
    // Bytes left after the current position, so ReadCount measures what follows the count itself.
    int Remaining() { return in_.GetInputSize() - in_.GetPosition(); }
    // A count of records of at least recordBytes each; 11 when negative or when the remaining
    // bytes cannot hold that many.
    int ReadCount(int recordBytes, int& count);
    engine::Rect ReadBounds();                 // x1, y1, x2, y2 as (x1, y1, x2 - x1, y2 - y1)

    int ReadBitmap(SPX_Bitmap& bitmap);
    int ReadTileSet(SPX_TileSet& set);
    int ReadFrame(SPX_Frame& frame);
    int ReadElement(std::unique_ptr<SPX_Element>& out);
    int ReadAction(SPX_Action& action);
    int ResolveBitmaps();

    template <class T, class Reader>
    int ReadRecords(std::vector<T>& records, int recordBytes, Reader read);

    IO_InputDataStream& in_;
    SPX_Data& data_;
};

int Parser::ReadCount(int recordBytes, int& count)
{
    count = in_.ReadShort();
    // Three tiles of 8 bytes, for instance, need 24 bytes after the count. Checking here keeps a
    // damaged count from sizing a vector far beyond the file.
    if (count < 0 || static_cast<long long>(count) * recordBytes > Remaining())
        return SPX_ERR_READ;
    return SPX_OK;
}

engine::Rect Parser::ReadBounds()
{
    // Each value has its own statement so that the reads keep the file's order.
    const float x1 = in_.ReadShort();
    const float y1 = in_.ReadShort();
    const float x2 = in_.ReadShort();
    const float y2 = in_.ReadShort();
    return {x1, y1, x2 - x1, y2 - y1};
}

// Sizes the vector once, then fills the records in place with a Parser member function, stopping
// at the first nonzero result. Records after that one keep their default values.
template <class T, class Reader>
int Parser::ReadRecords(std::vector<T>& records, int recordBytes, Reader read)
{
    int count = 0;
    if (const int result = ReadCount(recordBytes, count))
        return result;
    records.resize(static_cast<std::size_t>(count));
    for (T& record : records)
        if (const int result = (this->*read)(record))
            return result;
    return SPX_OK;
}

int Parser::ReadBitmap(SPX_Bitmap& bitmap)
{
    bitmap.id = in_.ReadShort();
    bitmap.valueA = in_.ReadShort();
    bitmap.valueB = in_.ReadShort();
    return SPX_OK;
}

int Parser::ReadTileSet(SPX_TileSet& set)
{
    set.mode = in_.ReadByte();
    // Checked before anything else is read, so a wrong mode is reported as a format error even
    // when the record is also cut short.
    if (set.mode != SPX_TileSet::MODE_GRID && set.mode != SPX_TileSet::MODE_TILE_LIST)
        return SPX_ERR_FORMAT;
    set.bitmapId = in_.ReadShort();
    if (set.mode == SPX_TileSet::MODE_GRID) {
        set.g1 = in_.ReadShort();
        set.g2 = in_.ReadShort();
        set.g3 = in_.ReadShort();
        set.g4 = in_.ReadShort();
        // A grid stores no tile list: tiles stays empty and the count is the product, so 8 and 4
        // give 32.
        set.tileCount = set.g3 * set.g4;
        return SPX_OK;
    }
    if (const int result = ReadCount(kTileRecordBytes, set.tileCount))
        return result;
    set.tiles.resize(static_cast<std::size_t>(set.tileCount));
    for (SPX_Tile& tile : set.tiles) {
        const engine::Rect r = ReadBounds();
        tile = {r.origin.x, r.origin.y, r.size.width, r.size.height};
    }
    return SPX_OK;
}

int Parser::ReadElement(std::unique_ptr<SPX_Element>& out)
{
    // The type decides the layout of the rest, so an unknown one cannot be skipped and ends the
    // reading.
    if (in_.ReadByte() != kElementTypeTile)
        return SPX_ERR_FORMAT;
    auto element = std::make_unique<SPX_TileElement>();
    element->value = in_.ReadInt();
    element->tileSetIndex = in_.ReadShort();
    element->tileIndex = in_.ReadShort();
    element->transform = in_.ReadByte();
    element->x = in_.ReadShort();
    element->y = in_.ReadShort();

    // The tile set is read already; its tile list must hold the tile.
    if (element->tileSetIndex < 0 || element->tileSetIndex >= static_cast<int>(data_.tileSets.size()))
        return SPX_ERR_CREATE;
    // Grid sets have no list to check against, so the test below covers tile lists only.
    const SPX_TileSet& set = data_.tileSets[static_cast<std::size_t>(element->tileSetIndex)];
    if (set.mode == SPX_TileSet::MODE_TILE_LIST
        && (element->tileIndex < 0 || element->tileIndex >= static_cast<int>(set.tiles.size())))
        return SPX_ERR_CREATE;
    if (!SPX_IsTransform(element->transform))
        return SPX_ERR_FORMAT;
    // Handed over only after the checks, so a refused element leaves its slot in the frame null.
    out = std::move(element);
    return SPX_OK;
}

int Parser::ReadFrame(SPX_Frame& frame)
{
    frame.value = in_.ReadInt();
    frame.bounds = ReadBounds();
    int count = 0;
    if (const int result = ReadCount(kElementRecordBytes, count))
        return result;
    frame.elements.resize(static_cast<std::size_t>(count));
    for (auto& element : frame.elements)
        if (const int result = ReadElement(element))
            return result;
    // count is used again, now for the collide rectangles that follow the elements.
    if (const int result = ReadCount(kCollideRecordBytes, count))
        return result;
    frame.collides.resize(static_cast<std::size_t>(count));
    for (engine::Rect& rect : frame.collides) {
        const float x1 = in_.ReadShort();
        const float y1 = in_.ReadShort();
        const float x2 = in_.ReadShort();
        const float y2 = in_.ReadShort();
        // The origin is the lower edge in the file's downward y: the collide query flips from it.
        rect = {x1, y2, x2 - x1, y2 - y1};
    }
    return SPX_OK;
}

int Parser::ReadAction(SPX_Action& action)
{
    const int length = in_.ReadByte();
    // The name array has 128 bytes, so 127 characters leave room for the terminator.
    if (length > SPX_Action::kMaxNameLength)
        return SPX_ERR_READ;
    // Read reports a short read through its result, so it is compared with the length asked for.
    if (in_.Read(action.name.data(), length) != length)
        return SPX_ERR_READ;
    action.name[static_cast<std::size_t>(length)] = '\0';
    // Any mode other than 1 counts as untimed. It has to be known before the count, because it
    // sets the item size: 100 items need 600 bytes when timed and 200 when not.
    const bool timed = in_.ReadByte() == kActionModeTimed;
    action.bounds = ReadBounds();
    int count = 0;
    if (const int result = ReadCount(timed ? kTimedItemBytes : kItemBytes, count))
        return result;
    action.sequence.resize(static_cast<std::size_t>(count));
    // The frames have all been read by now, so each index can be checked here and playback gets no
    // index outside them.
    const int frameCount = static_cast<int>(data_.frames.size());
    for (SPX_SequenceItem& item : action.sequence) {
        item.frameIndex = in_.ReadShort();
        item.delay = timed ? in_.ReadInt() : 0;
        if (item.frameIndex < 0 || item.frameIndex >= frameCount)
            return SPX_ERR_CREATE;
    }
    return SPX_OK;
}

int Parser::ResolveBitmaps()
{
    for (SPX_TileSet& set : data_.tileSets) {
        // Turns the file's bitmap id into a position in the bitmaps vector. One tile set naming an
        // unknown bitmap fails the whole file.
        set.bitmapIndex = data_.GetBitmapIndex(set.bitmapId);
        if (set.bitmapIndex < 0)
            return SPX_ERR_NOT_FOUND;
    }
    return SPX_OK;
}

int Parser::ReadAll()
{
    // The readers do not test each value for the end of the data; an IO_Exception from the stream
    // ends up here as a read error, and a failed allocation as a create error.
    try {
        if (in_.ReadInt() != SPX_Data::kMagic)
            return SPX_ERR_HEADER;
        const int version = in_.ReadByte();
        if (version < SPX_Data::kMinVersion || version > SPX_Data::kMaxVersion)
            return SPX_ERR_HEADER;
        // The order of these four blocks is the file's order and must not change.
        if (const int r = ReadRecords(data_.bitmaps, kBitmapRecordBytes, &Parser::ReadBitmap))
            return r;
        if (const int r = ReadRecords(data_.tileSets, kTileSetRecordBytes, &Parser::ReadTileSet))
            return r;
        if (const int r = ReadRecords(data_.frames, kFrameRecordBytes, &Parser::ReadFrame))
            return r;
        if (const int r = ReadRecords(data_.actions, kActionRecordBytes, &Parser::ReadAction))
            return r;
    } catch (const IO_Exception&) {
        return SPX_ERR_READ;
    } catch (const std::bad_alloc&) {
        return SPX_ERR_CREATE;
    }
    return ResolveBitmaps();
}

} // namespace

SPX_Data::~SPX_Data() = default;

engine::Ref<SPX_Data> SPX_Data::Create()
{
    return engine::makeAutoreleased<SPX_Data>();
}

int SPX_Data::ResolvePath(const char* fileName, std::string& fullPath)
{
    if (!fileName || !*fileName)
        return SPX_ERR_OPEN;
    engine::Files& files = engine::Files::shared();
    return files.locate(fileName, fullPath) ? SPX_OK : SPX_ERR_OPEN;
}

int SPX_Data::ReadFileBytes(const std::string& fullPath, std::vector<uint8_t>& bytes)
{
    try {
        return engine::Files::readFile(fullPath, bytes) ? SPX_OK : SPX_ERR_READ;
    } catch (const std::bad_alloc&) {
        return SPX_ERR_CREATE;
    }
}

int SPX_Data::ParseData(const void* bytes, int size)
{
    // An empty block is still a stream: one that ends at once.
    static const char kNothing = 0;
    IO_InputBuffer buffer;
    // The data pointer of an empty vector may be null; the address of kNothing replaces it while
    // the size stays as given.
    if (!buffer.Open(bytes ? bytes : &kNothing, size))
        return SPX_ERR_OPEN;
    IO_InputDataStream in;
    if (!in.Open(&buffer))
        return SPX_ERR_READ;
    Parser parser(in, *this);
    return parser.ReadAll();
}

int SPX_Data::ReadData(const char* fileName)
{
    std::string path;
    if (const int result = ResolvePath(fileName, path))
        return result;
    std::vector<uint8_t> bytes;
    if (const int result = ReadFileBytes(path, bytes))
        return result;
    // ParseData takes an int size, so a longer file is refused before the cast could change its
    // length.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
        return SPX_ERR_READ;
    if (const int result = ParseData(bytes.data(), static_cast<int>(bytes.size())))
        return result;
    // Set only after a successful parse; this-> is needed because the parameter hides the member.
    this->fileName = fileName;
    return SPX_OK;
}

std::string SPX_Data::BitmapImageName(const std::string& imageName, std::size_t count, int id)
{
    static constexpr const char* kPng = ".png";
    const std::size_t png = imageName.find(kPng);
    if (count == 1)
        return png == std::string::npos ? imageName + kPng : imageName;
    // With several bitmaps the id goes before the extension: "hero.png" or "hero" with id 2
    // becomes "hero2.png". Without an extension the search gives npos and substr keeps the whole
    // name. With a single bitmap, above, the id is not used.
    return imageName.substr(0, png) + std::to_string(id) + kPng;
}

int SPX_Data::LoadBitmap(const char* imageName)
{
    const std::string name = imageName ? imageName : "";
    for (SPX_Bitmap& bitmap : bitmaps) {
        // Lets go of the old texture before the new one is fetched.
        bitmap.texture = nullptr;
        bitmap.texture = SPX_CreateTexture(BitmapImageName(name, bitmaps.size(), bitmap.id).c_str());
    }
    // Also the result when an image is missing; that bitmap's texture is then null, so callers
    // have to test it.
    return SPX_OK;
}

int SPX_Data::LoadBitmap(const char* imageFile, int bitmapId)
{
    // An unknown id changes nothing. Otherwise only this bitmap is replaced, and imageFile is used
    // as given, without an id or extension added.
    const int index = GetBitmapIndex(bitmapId);
    if (index < 0)
        return SPX_ERR_NOT_FOUND;
    SPX_Bitmap& bitmap = bitmaps[static_cast<std::size_t>(index)];
    bitmap.texture = nullptr;
    bitmap.texture = SPX_CreateTexture(imageFile);
    return SPX_OK;
}

int SPX_Data::GetActionIndex(const char* name) const
{
    if (!name)
        return -1;
    // Exact, case-sensitive comparison; of two actions with the same name the first is found.
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (std::strcmp(actions[i].name.data(), name) == 0)
            return static_cast<int>(i);
    return -1;
}

int SPX_Data::GetBitmapIndex(int id) const
{
    // Gives the position, not the id: with ids 5 and 9, asking for 9 gives 1. The first of
    // duplicate ids wins.
    for (std::size_t i = 0; i < bitmaps.size(); ++i)
        if (bitmaps[i].id == id)
            return static_cast<int>(i);
    return -1;
}
