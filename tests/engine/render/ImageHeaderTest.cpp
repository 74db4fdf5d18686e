// A picture's size and soundness from its header, before and without decoding: what the header
// check accepts must decode to that size, and what it refuses must be what the decoder refuses.
#include "PictureBytes.h"

#include "engine/render/Image.h"
#include "engine/render/ImageHeader.h"

#include "support/TempDir.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game_test::fixture;
using game_test::readBytes;
using namespace render_test;

// Both answers are held against sizes written here, not just against each other, so a mistake the
// header check and the decoder shared would still show.
TEST(ImageHeader, GivesTheSizeTheDecoderGives)
{
    struct Case {
        const char* name;
        int width, height;
    };
    for (const Case& c : {Case{"rgba.png", 3, 2}, Case{"palette.png", 2, 1}, Case{"blocks.jpg", 16, 8}}) {
        const auto bytes = readBytes(fixture(c.name));
        engine::ImageHeader header;
        ASSERT_TRUE(engine::readImageHeader(bytes.data(), bytes.size(), header)) << c.name;
        engine::Image image;
        ASSERT_TRUE(engine::decodeImage(bytes.data(), bytes.size(), image)) << c.name;
        EXPECT_EQ(header.width, c.width) << c.name;
        EXPECT_EQ(header.height, c.height) << c.name;
        EXPECT_EQ(image.width, c.width) << c.name;
        EXPECT_EQ(image.height, c.height) << c.name;
    }
}

TEST(ImageHeader, EveryTruncationIsRefused)
{
    for (const char* name : {"rgba.png", "palette.png", "blocks.jpg"}) {
        const auto bytes = readBytes(fixture(name));
        // Runs from no bytes up to one byte short of the whole, so even a file that lacks only its
        // last byte must be refused.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            engine::ImageHeader header;
            EXPECT_FALSE(engine::readImageHeader(bytes.data(), length, header)) << name << " cut to " << length;
            // The header is new in each round, so a zero width shows that a refused read leaves no
            // half-read size behind.
            EXPECT_EQ(header.width, 0);
        }
    }
}

TEST(ImageHeader, DamageTheDecoderRefusesIsRefusedUnlessOnlyDecodingFindsIt)
{
    const auto png = readBytes(fixture("rgba.png"));
    const auto palette = readBytes(fixture("palette.png"));
    const auto jpeg = readBytes(fixture("blocks.jpg"));
    // Takes the bytes by value, so the fixture itself stays whole for the next case. The checked
    // access throws if the offset lies past the end instead of writing there.
    const auto at = [](std::vector<uint8_t> bytes, std::size_t offset, uint8_t value) {
        bytes.at(offset) = value;
        return bytes;
    };
    // XOR with a non-zero value always changes the byte. The case below passes false for
    // fixChecksum, so the chunk's old checksum no longer fits its data.
    const auto flip = [](uint8_t* data, std::size_t length) { data[length / 2] ^= 0x55; };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool headerSound;   // readImageHeader's answer; decodeImage refuses them all
    };
    // PNG offsets count the 8-byte signature, then the chunk's length (4), type (4) and data. IHDR
    // holds 13 data bytes, so 8 + 4 + 4 + 13 = 29 is the first byte of its checksum. Inside that
    // data, bytes 0 to 3 are the width and byte 8 the bit depth; editChunk repairs the checksum
    // there, so the value alone is the fault. In a JPEG the frame marker ff c0 is followed by
    // length, precision, height and width, which puts the width at 7 and 8 from the marker.
    const std::vector<Case> cases = {
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, false},
        {"png header checksum broken", at(png, 29, 0x00), false},
        {"png width zero", editChunk(png, "IHDR", [](uint8_t* d, std::size_t) { d[0] = d[1] = d[2] = d[3] = 0; }), false},
        {"png bit depth 3", editChunk(png, "IHDR", [](uint8_t* d, std::size_t) { d[8] = 3; }), false},
        {"png pixel data flipped", editChunk(png, "IDAT", flip, false), false},
        {"png palette missing", removeChunks(palette, "PLTE"), false},
        {"png without pixel data", removeChunks(png, "IDAT"), false},
        {"png header not first", removeChunks(png, "IHDR"), false},
        {"jpeg huge width", [&] { auto b = jpeg; for (std::size_t i = 2; i + 8 < b.size(); ++i) if (b[i] == 0xff && b[i + 1] == 0xc0) { b[i + 7] = 0xff; b[i + 8] = 0xff; break; } return b; }(), false},
        {"jpeg end replaced", [&] { auto b = jpeg; for (std::size_t i = b.size() - 40; i < b.size() - 2; ++i) b[i] = 0xff; return b; }(), false},
        {"jpeg segment longer than the file", at(jpeg, 5, 0xff), false},
        // Whole, with right checksums: only inflating the pixel data shows the damage.
        {"png pixel data undecodable", undecodablePng(png), true},
    };
    for (const Case& c : cases) {
        // editChunk returns no bytes when it finds no chunk of that type. Both functions would
        // refuse an empty input as well, so the case would pass without testing its damage.
        ASSERT_FALSE(c.bytes.empty()) << c.what;
        engine::ImageHeader header;
        EXPECT_EQ(engine::readImageHeader(c.bytes.data(), c.bytes.size(), header), c.headerSound) << c.what;
        engine::Image image;
        EXPECT_FALSE(engine::decodeImage(c.bytes.data(), c.bytes.size(), image)) << c.what;
    }
    // A null pointer with length zero must be answered with a refusal, without reading from it.
    engine::ImageHeader header;
    EXPECT_FALSE(engine::readImageHeader(nullptr, 0, header));
}

// An ancillary chunk is skipped by the decoder whatever its checksum, so the header check lets it be.
TEST(ImageHeader, ExtraChunksAreAcceptedAsTheDecoderAcceptsThem)
{
    const auto png = readBytes(fixture("rgba.png"));
    for (const bool rightChecksum : {true, false}) {
        // The text holds a zero byte between keyword and value, so its length is given: 7 + 1 + 9
        // = 17. Without it the string would end after "Comment". The lower-case first letter of
        // tEXt is what marks the chunk as ancillary.
        const auto bytes = insertChunk(png, "tEXt", std::string("Comment\0made here", 17), rightChecksum);
        engine::ImageHeader header;
        EXPECT_TRUE(engine::readImageHeader(bytes.data(), bytes.size(), header)) << rightChecksum;
        engine::Image image;
        EXPECT_TRUE(engine::decodeImage(bytes.data(), bytes.size(), image)) << rightChecksum;
        EXPECT_EQ(header.width, image.width);
    }
}

TEST(Crc32, MatchesTheStandardCheckValueInPiecesOfAnyLength)
{
    const std::string text = "123456789";
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    EXPECT_EQ(engine::crc32(data, text.size()), 0xcbf43926u);
    // The third argument carries the checksum of the bytes before, so a split at 4 sums "1234" and
    // goes on with "56789". Splits 0 and 9 leave one piece empty, which must not change the
    // result.
    for (std::size_t split = 0; split <= text.size(); ++split)
        EXPECT_EQ(engine::crc32(data + split, text.size() - split, engine::crc32(data, split)), 0xcbf43926u) << split;
    // A run of zeros still has a checksum of its own, and 1000 bytes are 125 whole groups of
    // eight, far longer than the nine-digit text above.
    std::vector<uint8_t> zeros(1000, 0);
    EXPECT_EQ(engine::crc32(zeros.data(), zeros.size()), 0x060b1780u);   // in slices of eight
}

} // namespace
