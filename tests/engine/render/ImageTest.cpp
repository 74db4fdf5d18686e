/*
 * Checks that PNG and JPEG bytes become RGBA pixels, that colours are scaled by their alpha, and
 * that images are written as PNG files. Fixture bytes go through decodeImage into an Image whose
 * alpha is still straight; only a separate call to premultiplyAlpha changes it, in place. Refused
 * input must leave an empty image, whatever the image held before. What writePng stores is read
 * back through the same decoder, so those two are tested against each other.
 */
#include "engine/render/Image.h"

#include "support/TempDir.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace {

using game_test::fixture;
using game_test::readBytes;
using Rgba = std::array<int, 4>;

// Rows follow each other without padding, four bytes a pixel: in a picture 3 wide, pixel (1, 1)
// starts at (1 * 3 + 1) * 4 = 16. Nothing checks x and y here, so the decode tests assert the size
// first. The int channels let the JPEG test subtract them and get negative differences.
Rgba pixel(const engine::Image& image, int x, int y)
{
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

// Uses EXPECT because gtest's ASSERT macros return without a value and so can't stand in a
// function that returns one. After a failed decode the caller still gets an image, with the
// failure already reported.
engine::Image decodeFile(const std::string& name)
{
    const auto bytes = readBytes(fixture(name));
    engine::Image image;
    EXPECT_TRUE(engine::decodeImage(bytes.data(), bytes.size(), image)) << name;
    return image;
}

TEST(DecodeImage, PngGivesSizeAndStraightAlphaPixels)
{
    const engine::Image image = decodeFile("rgba.png");
    ASSERT_EQ(image.width, 3);
    ASSERT_EQ(image.height, 2);
    ASSERT_EQ(image.rgba.size(), 3u * 2 * 4);
    EXPECT_EQ(pixel(image, 0, 0), (Rgba{255, 0, 0, 255}));
    // Green stays 255 under alpha 128, where a premultiplied pixel would have 128. The next pixel
    // keeps its blue though it is fully transparent.
    EXPECT_EQ(pixel(image, 1, 0), (Rgba{0, 255, 0, 128}));
    EXPECT_EQ(pixel(image, 2, 0), (Rgba{0, 0, 255, 0}));
    EXPECT_EQ(pixel(image, 0, 1), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(pixel(image, 1, 1), (Rgba{200, 100, 50, 128}));
    EXPECT_EQ(pixel(image, 2, 1), (Rgba{0, 0, 0, 255}));
}

TEST(DecodeImage, PalettePngWithTransparencyBecomesRgba)
{
    const engine::Image image = decodeFile("palette.png");
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 1);
    // The palette indices are gone from the result: each pixel has its colour and its own alpha,
    // 64 for the first and 255 for the second.
    EXPECT_EQ(pixel(image, 0, 0), (Rgba{10, 20, 30, 64}));
    EXPECT_EQ(pixel(image, 1, 0), (Rgba{250, 240, 230, 255}));
}

TEST(DecodeImage, JpegGivesSizeAndOpaquePixels)
{
    const engine::Image image = decodeFile("blocks.jpg");
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 8);
    // JPEG stores no alpha, so 255 is expected throughout. The colours change at x = 8, on the
    // border between two 8 × 8 blocks, so each block is one flat colour. Lossy coding may still
    // shift a channel slightly, hence the margin of 3 below.
    const Rgba left{220, 40, 30, 255};
    const Rgba right{20, 60, 200, 255};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            const Rgba expected = x < 8 ? left : right;
            const Rgba got = pixel(image, x, y);
            for (int c = 0; c < 4; ++c)
                EXPECT_LE(std::abs(got[c] - expected[c]), 3) << "pixel " << x << "," << y << " channel " << c;
        }
    }
}

// Every proper prefix of a valid file is damaged: none may decode, crash or leave pixels behind.
TEST(DecodeImage, EveryTruncationIsRejected)
{
    for (const char* name : {"rgba.png", "palette.png", "blocks.jpg"}) {
        const auto bytes = readBytes(fixture(name));
        ASSERT_FALSE(bytes.empty()) << name;
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            engine::Image image;
            // Starts from a filled 1 × 1 image. With a new one the checks for emptiness would pass
            // even if a failed decode left the image untouched.
            image.width = 1;
            image.height = 1;
            image.rgba.assign(4, 7);
            EXPECT_FALSE(engine::decodeImage(bytes.data(), length, image)) << name << " cut to " << length;
            EXPECT_TRUE(image.empty());
            EXPECT_TRUE(image.rgba.empty());
        }
    }
}

TEST(DecodeImage, DamagedOrForeignBytesAreRejected)
{
    // Reads the fixture again on each call, so the cases don't share damage. Checksums are not
    // repaired, unlike with editChunk.
    auto corrupt = [](const char* name, std::size_t offset, uint8_t value) {
        auto bytes = readBytes(fixture(name));
        bytes.at(offset) = value;
        return bytes;
    };
    const auto png = readBytes(fixture("rgba.png"));
    const auto jpeg = readBytes(fixture("blocks.jpg"));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Offset 29 is the first checksum byte of the PNG's header chunk, and 19 the low byte of its
    // width, which turns 3 into 0. The end chunk takes the last 12 bytes, so 16 from the end is
    // the first checksum byte of the chunk before it; inverting that byte is sure to change it.
    // The JPEG scan case overwrites 38 bytes but keeps the last two, the end marker, so the file
    // still looks finished.
    const std::vector<Case> cases = {
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"png header crc broken", corrupt("rgba.png", 29, 0x00)},
        {"png pixel data broken", corrupt("rgba.png", png.size() - 16, static_cast<uint8_t>(~png[png.size() - 16]))},
        {"png width zero", corrupt("rgba.png", 19, 0x00)},
        {"jpeg huge width", [&] { auto b = jpeg; for (std::size_t i = 2; i + 8 < b.size(); ++i) if (b[i] == 0xff && b[i + 1] == 0xc0) { b[i + 7] = 0xff; b[i + 8] = 0xff; break; } return b; }()},
        {"jpeg scan data replaced", [&] { auto b = jpeg; for (std::size_t i = b.size() - 40; i < b.size() - 2; ++i) b[i] = 0xff; return b; }()},
    };
    for (const Case& c : cases) {
        engine::Image image;
        EXPECT_FALSE(engine::decodeImage(c.bytes.data(), c.bytes.size(), image)) << c.what;
        EXPECT_TRUE(image.empty()) << c.what;
    }
    engine::Image image;
    EXPECT_FALSE(engine::decodeImage(nullptr, 0, image));
}

TEST(PremultiplyAlpha, ScalesColourByAlphaRounded)
{
    // With alpha 128, 200 becomes 200 * 128 / 255 = 100.4, stored as 100, while 255 becomes
    // exactly 128. Under alpha 0 the blue of 255 is lost and the pixel is all zeros.
    engine::Image image = decodeFile("rgba.png");
    engine::premultiplyAlpha(image);
    EXPECT_EQ(pixel(image, 0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixel(image, 1, 0), (Rgba{0, 128, 0, 128}));
    EXPECT_EQ(pixel(image, 2, 0), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(pixel(image, 1, 1), (Rgba{100, 50, 25, 128}));
}

// Every colour byte under every alpha, against the plain rounded product; the alpha stays.
TEST(PremultiplyAlpha, EveryColourUnderEveryAlphaIsTheRoundedProduct)
{
    // Each row has one alpha and each column one colour value. The three channels run through all
    // 256 values in different orders, so a channel scaled from its neighbour's value would be
    // noticed.
    engine::Image image;
    image.width = 256;
    image.height = 256;
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c)
            image.rgba.insert(image.rgba.end(), {uint8_t(c), uint8_t(255 - c), uint8_t(c ^ 0x5a), uint8_t(a)});
    // premultiplyAlpha works in place, so the straight values have to be copied before the call to
    // compute the expected ones.
    const engine::Image straight = image;
    engine::premultiplyAlpha(image);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        // Adding 127 before dividing by 255 rounds to the nearest: colour 1 under alpha 128 gives
        // 255 / 255 = 1, under alpha 127 it gives 254 / 255 = 0. Since 255 is odd, no product lies
        // exactly halfway. ASSERT stops at the first difference instead of reporting thousands.
        const int a = straight.rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c)
            ASSERT_EQ(image.rgba[i + c], (straight.rgba[i + c] * a + 127) / 255) << "colour " << int(straight.rgba[i + c]) << " alpha " << a;
        ASSERT_EQ(image.rgba[i + 3], a);
    }
}

TEST(WritePng, RoundTripsPixelsAndIsDeterministic)
{
    game_test::TempDir dir;
    engine::Image image;
    image.width = 5;
    image.height = 3;
    // The alphas run from 15 to 239, so no pixel is fully opaque or fully clear. A writer that
    // scaled the colours or dropped the alpha would fail the comparison at the end.
    for (int i = 0; i < 15; ++i)
        image.rgba.insert(image.rgba.end(), {uint8_t(i * 17), uint8_t(255 - i), uint8_t(i * 3), uint8_t(i * 16 + 15)});
    const std::string first = dir.file("a.png");
    const std::string second = dir.file("b.png");
    ASSERT_TRUE(engine::writePng(first, image));
    ASSERT_TRUE(engine::writePng(second, image));
    // The two files have different names, so equal bytes show that neither the path nor the moment
    // of writing gets into the file.
    const auto bytes = readBytes(first);
    EXPECT_EQ(bytes, readBytes(second));

    engine::Image back;
    ASSERT_TRUE(engine::decodeImage(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.rgba, image.rgba);
}

TEST(WritePng, RefusesBadImagesAndUnwritablePaths)
{
    game_test::TempDir dir;
    engine::Image image;
    image.width = 2;
    image.height = 2;
    image.rgba.assign(16, 255);
    // The image is good here, so the folder that doesn't exist is the only reason to refuse:
    // writePng doesn't create it.
    EXPECT_FALSE(engine::writePng(dir.file("missing-folder/a.png"), image));
    engine::Image empty;
    EXPECT_FALSE(engine::writePng(dir.file("empty.png"), empty));
    // Leaves 12 bytes where 2 × 2 pixels need 16. Trusting width and height alone would read past
    // the end of the buffer.
    image.rgba.resize(12);
    EXPECT_FALSE(engine::writePng(dir.file("short.png"), image));
}

} // namespace
