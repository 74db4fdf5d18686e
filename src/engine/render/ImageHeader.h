// ImageHeader: a picture file's size, read and checked without decoding its pixels, so that a
// picture can be sized, and most damage found, before or without decoding it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

struct ImageHeader {
    int width = 0;
    int height = 0;
};

// True when data looks like a whole PNG or JPEG of an allowed size (see ImageFormat.h). PNG: every
// chunk whole up to the end chunk, the critical chunks with right checksums, a valid header first,
// a palette where the colour type needs one, and pixel data. JPEG: the marker segments whole up to
// the first scan, a frame header with the size, and an end marker after the scan. What only
// decoding finds, such as a compressed stream that does not inflate, is left to decodeImage.
bool readImageHeader(const uint8_t* data, std::size_t size, ImageHeader& out);

// The CRC-32 of PNG chunks (and of zlib and gzip).
uint32_t crc32(const uint8_t* data, std::size_t size, uint32_t crc = 0);

} // namespace engine
