#include "ImageFile.h"

#include "Palette.h"

#include <jpeglib.h>
#include <libdeflate.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <sys/stat.h>

namespace respack {

// Parts of src that fall outside this picture are skipped, so x and y may be negative. Alpha is
// overwritten along with the colour.
void Picture::blit(const Picture& src, int x, int y)
{
    for (int row = 0; row < src.height; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= height)
            continue;
        for (int col = 0; col < src.width; ++col) {
            const int tx = x + col;
            if (tx >= 0 && tx < width)
                std::memcpy(at(tx, ty), src.at(col, row), 4);
        }
    }
}

bool makeParentDirs(const std::string& path)
{
    // For "a/b/c.png" this visits "a" and "a/b". The search starts at 1 so that the leading slash
    // of an absolute path does not yield an empty name; a path without folders succeeds at once.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string dir = path.substr(0, slash);
        struct stat info {};
        if (stat(dir.c_str(), &info) == 0)
            continue;
        // Another writer may make the same folder at the same moment.
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

namespace {

// A file written from scratch, its folders made first.
struct File {
    std::FILE* handle;
    explicit File(const std::string& path) : handle(makeParentDirs(path) ? std::fopen(path.c_str(), "wb") : nullptr) {}
    ~File()
    {
        if (handle)
            std::fclose(handle);
    }
};

} // namespace

namespace {

void putBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// A chunk: its length, type, data and the CRC of type and data.
void putChunk(std::vector<uint8_t>& png, const char (&type)[5], const std::vector<uint8_t>& data)
{
    putBigEndian(png, static_cast<uint32_t>(data.size()));
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    putBigEndian(png, libdeflate_crc32(0, &png[typeAt], png.size() - typeAt));
}

struct Compressor {
    libdeflate_compressor* handle;
    explicit Compressor(int level) : handle(libdeflate_alloc_compressor(level)) {}
    ~Compressor() { libdeflate_free_compressor(handle); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;
};

// libdeflate's levels: the pack's pictures, which a first visit of the web page fetches, at its
// smallest (about 7 % below zlib's best); the contact sheet, only for people, at a quick one.
int deflateLevel(PngEffort effort) { return effort == PngEffort::Smallest ? 12 : 6; }

// The whole file of 8-bit pixels, bytesPerPixel a pixel, rows top to bottom with no gap; the
// palette and its alpha only for palette pictures. Every row is unfiltered: on these pictures
// (flat colours, gradients, much transparency, palette indices) that compresses about as small as
// filtered rows and decodes twice as fast.
bool encodePng(int width, int height, const uint8_t* pixels, int bytesPerPixel, const std::vector<uint8_t>& palette,
               const std::vector<uint8_t>& alpha, PngEffort effort, std::vector<uint8_t>& png)
{
    const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), pixels + rowBytes * y, pixels + rowBytes * (y + 1));
    }
    const Compressor compressor(deflateLevel(effort));
    if (!compressor.handle)
        return false;
    std::vector<uint8_t> idat(libdeflate_zlib_compress_bound(compressor.handle, raw.size()));
    const std::size_t packed = libdeflate_zlib_compress(compressor.handle, raw.data(), raw.size(), idat.data(), idat.size());
    if (packed == 0)
        return false;
    idat.resize(packed);

    const bool paletted = bytesPerPixel == 1;
    std::vector<uint8_t> header;
    putBigEndian(header, static_cast<uint32_t>(width));
    putBigEndian(header, static_cast<uint32_t>(height));
    // 8 bits a sample; colour type 3 (palette) or 6 (RGBA); deflate, no interlace.
    header.insert(header.end(), {8, static_cast<uint8_t>(paletted ? 3 : 6), 0, 0, 0});
    png.assign({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'});
    putChunk(png, "IHDR", header);
    if (paletted) {
        putChunk(png, "PLTE", palette);
        if (!alpha.empty())
            putChunk(png, "tRNS", alpha);
    }
    putChunk(png, "IDAT", idat);
    putChunk(png, "IEND", {});
    return true;
}

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    File file(path);
    return file.handle && std::fwrite(bytes.data(), 1, bytes.size(), file.handle) == bytes.size();
}

} // namespace

bool writePng(const std::string& path, const Picture& picture, PngColours colours, PngEffort effort)
{
    std::vector<uint8_t> png;
    PalettePicture reduced;
    if (colours == PngColours::Reduce && reduceToPalette(picture, reduced)) {
        std::vector<uint8_t> palette;
        std::vector<uint8_t> alpha;
        for (const auto& c : reduced.colours) {
            palette.insert(palette.end(), {c[0], c[1], c[2]});
            alpha.push_back(c[3]);
        }
        // tRNS holds the alpha up to the last translucent entry; later entries are opaque.
        while (!alpha.empty() && alpha.back() == 255)
            alpha.pop_back();
        if (!encodePng(picture.width, picture.height, reduced.indices.data(), 1, palette, alpha, effort, png))
            return false;
    } else if (!encodePng(picture.width, picture.height, picture.rgba.data(), 4, {}, {}, effort, png)) {
        return false;
    }
    return writeBytes(path, png);
}

namespace {

// Progressive scans, each with its own Huffman table: the luma's DC alone (so in the order of its
// blocks rather than in groups of four), the chroma's together, then the luma's AC in three bands
// and each chroma's in one. The same coefficients as one baseline scan, so the same decoded pixels,
// in about 7 % fewer bytes on the pack's panoramas and screens; the simple progression of the
// library saves almost nothing on them.
constexpr jpeg_scan_info kScans[] = {
    {1, {0}, 0, 0, 0, 0},     {2, {1, 2}, 0, 0, 0, 0},   {1, {0}, 1, 2, 0, 0}, {1, {0}, 3, 20, 0, 0},
    {1, {0}, 21, 63, 0, 0},   {1, {1}, 1, 63, 0, 0},     {1, {2}, 1, 63, 0, 0},
};

} // namespace

std::vector<unsigned char> encodeJpeg(const Picture& picture, int quality, JpegScans scans)
{
    jpeg_compress_struct cinfo {};
    jpeg_error_mgr jerr {};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(picture.width);
    cinfo.image_height = static_cast<JDIMENSION>(picture.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (scans == JpegScans::Progressive) {
        cinfo.scan_info = kScans;
        cinfo.num_scans = static_cast<int>(std::size(kScans));
    }
    cinfo.optimize_coding = TRUE;
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(static_cast<std::size_t>(picture.width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint8_t* src = picture.at(0, static_cast<int>(cinfo.next_scanline));
        for (int x = 0; x < picture.width; ++x)
            std::memcpy(&row[static_cast<std::size_t>(x) * 3], src + x * 4, 3);
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&cinfo, &rowPointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<unsigned char> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

bool writeJpeg(const std::string& path, const Picture& picture, int quality)
{
    return writeBytes(path, encodeJpeg(picture, quality));
}

} // namespace respack
