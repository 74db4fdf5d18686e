/*
 * Rates each reference pixel by its worst channel difference from the drawn one, then either
 * totals the ratings or paints them. Both passes walk the reference's area and share one helper,
 * so at equal tolerance they flag the same pixels.
 */
#include "PictureDiff.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace screens {

namespace {

// The largest channel difference at (x, y), or 256 where the drawn picture has no such pixel.
int offBy(const engine::Image& reference, const engine::Image& drawn, int x, int y)
{
    // 256 exceeds any real channel difference, so a missing pixel differs even at tolerance 255.
    if (x >= drawn.width || y >= drawn.height)
        return 256;
    const uint8_t* a = &reference.rgba[(std::size_t(y) * reference.width + x) * 4];
    const uint8_t* b = &drawn.rgba[(std::size_t(y) * drawn.width + x) * 4];
    int most = 0;
    for (int c = 0; c < 4; ++c)
        most = std::max(most, std::abs(int(a[c]) - int(b[c])));
    return most;
}

} // namespace

PictureDiff comparePictures(const engine::Image& reference, const engine::Image& drawn, int tolerance)
{
    PictureDiff diff;
    // Drawn pixels beyond the reference are not visited below, so a larger drawing may leave
    // differing at 0 and only this flag tells.
    diff.sameSize = reference.width == drawn.width && reference.height == drawn.height;
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x) {
            const int off = offBy(reference, drawn, x, y);
            diff.largest = std::max(diff.largest, std::min(off, 255));
            diff.differing += off > tolerance;
        }
    return diff;
}

engine::Image differencePicture(const engine::Image& reference, const engine::Image& drawn, int tolerance)
{
    engine::Image out;
    out.width = reference.width;
    out.height = reference.height;
    out.rgba.resize(reference.rgba.size());
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x) {
            const std::size_t i = (std::size_t(y) * reference.width + x) * 4;
            const int off = offBy(reference, drawn, x, y);
            const uint8_t* p = &reference.rgba[i];
            // A quarter of the average brightness: white gives 765 / 12 = 63, while red marks
            // start at 128.
            const auto grey = static_cast<uint8_t>((p[0] + p[1] + p[2]) / 12);
            const bool differs = off > tolerance;
            // Off by 9 gives red 137; from 127 up it stays at 255 instead of wrapping in the cast.
            out.rgba[i] = differs ? static_cast<uint8_t>(std::min(255, 128 + off)) : grey;
            out.rgba[i + 1] = differs ? 0 : grey;
            out.rgba[i + 2] = differs ? 0 : grey;
            out.rgba[i + 3] = 255;
        }
    return out;
}

bool loadPicture(const std::string& path, engine::Image& out)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that fails to open yields no bytes and returns false before decoding.
    return !bytes.empty() && engine::decodeImage(bytes.data(), bytes.size(), out);
}

} // namespace screens
