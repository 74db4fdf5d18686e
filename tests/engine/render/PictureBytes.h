// PictureBytes: the fixtures' picture files changed in ways a decoder must notice, or not.
#pragma once

#include "engine/render/ImageHeader.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace render_test {

inline uint32_t readBigEndian(const uint8_t* p)
{
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

inline void writeBigEndian(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// The PNG with the data of its first chunk of that type changed by edit, its checksum made right
// again unless fixChecksum is false.
inline std::vector<uint8_t> editChunk(std::vector<uint8_t> png, const char* type,
                                      const std::function<void(uint8_t* data, std::size_t length)>& edit,
                                      bool fixChecksum = true)
{
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = readBigEndian(&png[at]);
        if (std::memcmp(&png[at + 4], type, 4) == 0) {
            edit(&png[at + 8], length);
            if (fixChecksum)
                writeBigEndian(&png[at + 8 + length], engine::crc32(&png[at + 4], length + 4));
            return png;
        }
        at += 12 + length;
    }
    return {};
}

// The PNG with a chunk of that type and data put in before its end chunk.
inline std::vector<uint8_t> insertChunk(std::vector<uint8_t> png, const char* type, const std::string& data,
                                        bool rightChecksum = true)
{
    std::vector<uint8_t> chunk(12 + data.size());
    writeBigEndian(chunk.data(), static_cast<uint32_t>(data.size()));
    std::memcpy(&chunk[4], type, 4);
    std::memcpy(&chunk[8], data.data(), data.size());
    const uint32_t crc = engine::crc32(&chunk[4], data.size() + 4);
    writeBigEndian(&chunk[8 + data.size()], rightChecksum ? crc : ~crc);
    png.insert(png.end() - 12, chunk.begin(), chunk.end());
    return png;
}

// The PNG without its chunks of that type.
inline std::vector<uint8_t> removeChunks(std::vector<uint8_t> png, const char* type)
{
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = readBigEndian(&png[at]);
        if (std::memcmp(&png[at + 4], type, 4) == 0)
            png.erase(png.begin() + long(at), png.begin() + long(at + 12 + length));
        else
            at += 12 + length;
    }
    return png;
}

// Whole and with right checksums, but its compressed pixel data names no known method: only
// decoding finds the damage.
inline std::vector<uint8_t> undecodablePng(const std::vector<uint8_t>& png)
{
    return editChunk(png, "IDAT", [](uint8_t* data, std::size_t) { data[0] = 0; });
}

} // namespace render_test
