// The pack's picture writers: palette where it cannot be seen, exact pixels elsewhere, JPEG scans
// that lose nothing, and a pack small enough for the web page to download before its first frame.
#include "ImageFile.h"
#include "Palette.h"
#include "support/TempDir.h"

#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>

namespace {

using respack::Picture;

engine::Image decodeFile(const std::string& path)
{
    const std::string bytes = game_test::readText(path);
    engine::Image image;
    EXPECT_TRUE(engine::decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image)) << path;
    return image;
}

// The PNG colour type byte of the header: 3 palette, 6 RGBA.
int colourType(const std::string& path)
{
    const std::string bytes = game_test::readText(path);
    return bytes.size() > 25 ? static_cast<unsigned char>(bytes[25]) : -1;
}

int largestChannelError(const Picture& p, const engine::Image& decoded, bool weighByAlpha)
{
    int worst = 0;
    for (std::size_t i = 0; i < p.rgba.size(); i += 4)
        for (std::size_t c = 0; c < 4; ++c) {
            int d = std::abs(p.rgba[i + c] - decoded.rgba[i + c]);
            if (weighByAlpha && c < 3)
                d = d * p.rgba[i + 3] / 255;   // a colour under no coverage is not seen
            worst = std::max(worst, d);
        }
    return worst;
}

// Flat art: a dark plate with a light border, an anti-aliased round badge and a transparent corner.
Picture flatArt()
{
    Picture p(96, 64);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            uint8_t* px = p.at(x, y);
            const bool border = x < 3 || y < 3 || x >= p.width - 3 || y >= p.height - 3;
            const double dx = x - 60.0, dy = y - 32.0;
            const double cover = std::clamp(18.0 - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
            const uint8_t plate[3] = {border ? uint8_t(200) : uint8_t(40), border ? uint8_t(160) : uint8_t(44),
                                      border ? uint8_t(60) : uint8_t(38)};
            for (int c = 0; c < 3; ++c)
                px[c] = static_cast<uint8_t>(plate[c] + (std::array<int, 3> {220, 60, 50}[c] - plate[c]) * cover);
            px[3] = x + y < 12 ? 0 : 255;
        }
    return p;
}

// Colours no palette of 256 holds: every pixel its own.
Picture noise()
{
    Picture p(128, 128);
    uint32_t state = 12345;
    for (uint8_t& v : p.rgba) {
        state = state * 1664525u + 1013904223u;
        v = static_cast<uint8_t>(state >> 24);
    }
    return p;
}

// Soft gradients across and down, more colours than a palette holds, with a translucent shadow
// below, like the pack's panels and bars.
Picture gradient()
{
    Picture p(160, 200);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            uint8_t* px = p.at(x, y);
            px[0] = static_cast<uint8_t>(30 + y / 2);
            px[1] = static_cast<uint8_t>(60 + x / 4);
            px[2] = static_cast<uint8_t>(25 + (x + y) / 8);
            px[3] = static_cast<uint8_t>(y < 150 ? 255 : 255 - (y - 150) * 5);
        }
    return p;
}

TEST(PackPictures, PaletteWhereItCannotBeSeenAndExactPixelsElsewhere)
{
    const game_test::TempDir dir;
    struct Case {
        const char* name;
        Picture picture;
        respack::PngColours colours;
        int expectedType;
        int tolerance;   // the largest error of a channel a player could meet
    };
    const Case cases[] = {
        {"flat art", flatArt(), respack::PngColours::Reduce, 3, 10},
        {"gradient", gradient(), respack::PngColours::Reduce, 3, 24},
        {"noise", noise(), respack::PngColours::Reduce, 6, 0},
        {"kept exact", flatArt(), respack::PngColours::Exact, 6, 0},
    };
    for (const Case& c : cases) {
        const std::string path = dir.path() + "/" + c.name + ".png";
        ASSERT_TRUE(respack::writePng(path, c.picture, c.colours)) << c.name;
        EXPECT_EQ(colourType(path), c.expectedType) << c.name;
        const engine::Image decoded = decodeFile(path);
        ASSERT_EQ(decoded.width, c.picture.width) << c.name;
        ASSERT_EQ(decoded.height, c.picture.height) << c.name;
        EXPECT_LE(largestChannelError(c.picture, decoded, true), c.tolerance) << c.name;
    }
}

TEST(PackPictures, ThePaletteKeepsTransparencyAndHasNoStepsInAGradient)
{
    const Picture p = gradient();
    respack::PalettePicture reduced;
    ASSERT_TRUE(respack::reduceToPalette(p, reduced));
    ASSERT_LE(reduced.colours.size(), 256u);
    // Fully transparent stays fully transparent, opaque stays opaque.
    const Picture art = flatArt();
    respack::PalettePicture flat;
    ASSERT_TRUE(respack::reduceToPalette(art, flat));
    EXPECT_EQ(flat.colours[flat.indices[0]][3], 0);
    EXPECT_EQ(flat.colours[flat.indices[static_cast<std::size_t>(art.width) * 40 + 50]][3], 255);
    // Averaged over a row, the reduced gradient follows the original within two levels of 255,
    // so it shows no bands.
    for (int y = 0; y < p.height; ++y) {
        double original = 0, kept = 0;
        for (int x = 0; x < p.width; ++x) {
            original += p.at(x, y)[0];
            kept += reduced.colours[reduced.indices[static_cast<std::size_t>(y) * p.width + x]][0];
        }
        EXPECT_NEAR(kept / p.width, original / p.width, 2.0) << "row " << y;
    }
}

// Detail in every band of the 8 x 8 blocks: a chirp across, from broad stripes to one pixel wide,
// over a slower wave down, in colour.
Picture chirp()
{
    Picture p(192, 96);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            uint8_t* px = p.at(x, y);
            const double across = std::sin(x * x / 60.0), down = std::sin(y * 0.45);
            px[0] = static_cast<uint8_t>(128 + 90 * across);
            px[1] = static_cast<uint8_t>(128 + 60 * across * down);
            px[2] = static_cast<uint8_t>(128 + 80 * down);
            px[3] = 255;
        }
    return p;
}

TEST(PackPictures, AJpegDecodesToThePixelsOfOneBaselineScan)
{
    // The pack's progressive scans carry every coefficient between them: a band left out would
    // blur the picture with no error from the encoder.
    const game_test::TempDir dir;
    for (int quality : {respack::kJpegQuality, respack::kScopeJpegQuality})
        for (const Picture& p : {flatArt(), chirp()}) {
            const std::string path = dir.path() + "/p.jpg";
            ASSERT_TRUE(respack::writeJpeg(path, p, quality));
            const std::vector<unsigned char> baseline = respack::encodeJpeg(p, quality, respack::JpegScans::Baseline);
            engine::Image plain;
            ASSERT_TRUE(engine::decodeImage(baseline.data(), baseline.size(), plain));
            EXPECT_TRUE(decodeFile(path).rgba == plain.rgba) << "quality " << quality;
        }
}

TEST(PackPictures, TheSamePixelsGiveTheSameBytes)
{
    const game_test::TempDir dir;
    for (const Picture& p : {flatArt(), gradient()}) {
        ASSERT_TRUE(respack::writePng(dir.path() + "/a.png", p));
        ASSERT_TRUE(respack::writePng(dir.path() + "/b.png", p));
        EXPECT_TRUE(game_test::readText(dir.path() + "/a.png") == game_test::readText(dir.path() + "/b.png"));
        ASSERT_TRUE(respack::writeJpeg(dir.path() + "/a.jpg", p, respack::kJpegQuality));
        ASSERT_TRUE(respack::writeJpeg(dir.path() + "/b.jpg", p, respack::kJpegQuality));
        EXPECT_TRUE(game_test::readText(dir.path() + "/a.jpg") == game_test::readText(dir.path() + "/b.jpg"));
    }
}

long long folderBytes(const std::string& dir)
{
    long long total = 0;
    DIR* d = opendir(dir.c_str());
    if (!d)
        return -1;
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == ".." || name == "contact-sheet.png")
            continue;
        const std::string path = dir + "/" + name;
        struct stat info {};
        if (stat(path.c_str(), &info) != 0)
            continue;
        total += S_ISDIR(info.st_mode) ? folderBytes(path) : static_cast<long long>(info.st_size);
    }
    closedir(d);
    return total;
}

TEST(PackPictures, TheWholePackStaysWithinFourMegabytes)
{
    // The web page downloads all of it before its first frame.
    const long long bytes = folderBytes(RES_DIR);
    EXPECT_GT(bytes, 1000000);
    EXPECT_LE(bytes, 4000000) << "the pack without its contact sheet";
}

} // namespace
