// ImageFile: straight-alpha RGBA pictures and their deterministic PNG and JPEG writers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace respack {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;   // rows top to bottom, straight alpha

    Picture() = default;
    Picture(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
    uint8_t* at(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    // Copies src with its top-left corner at (x, y); no blending.
    void blit(const Picture& src, int x, int y);
};

enum class PngColours {
    Reduce,   // a palette of at most 256 colours where it cannot be told from the picture
    Exact,    // the pixels as they are
};

enum class PngEffort {
    Smallest,   // the pack's pictures: the web page downloads them
    Quick,      // large pictures only people look at
};

// Fixed settings (no time or gamma chunks, one compression level an effort), so equal pixels give
// equal bytes.
bool writePng(const std::string& path, const Picture& picture, PngColours colours = PngColours::Reduce,
              PngEffort effort = PngEffort::Smallest);

// JPEG qualities: pictures seen at their size, and the panoramas, which the scope shows 3.4 times
// enlarged, where the 8 x 8 blocks of a lower quality would show.
constexpr int kJpegQuality = 75;
constexpr int kScopeJpegQuality = 80;
enum class JpegScans {
    Progressive,   // the pack's: smaller
    Baseline,      // one scan of the same coefficients, so the same decoded pixels
};
// JPEG bytes with optimised Huffman tables; alpha is dropped.
std::vector<unsigned char> encodeJpeg(const Picture& picture, int quality, JpegScans scans = JpegScans::Progressive);
bool writeJpeg(const std::string& path, const Picture& picture, int quality);
// Creates the folders of path (not the file itself).
bool makeParentDirs(const std::string& path);

} // namespace respack
