// The app icons: every size the phone and the web page ask for, in the shape its launcher expects.
#include "ArtIcon.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using respack::IconShape;

uint8_t alphaAt(const respack::Picture& p, int x, int y) { return p.at(x, y)[3]; }

TEST(ArtIcon, EachShapeFillsWhatItsLauncherShows)
{
    for (const respack::IconFile& f : respack::kIconFiles) {
        SCOPED_TRACE(f.path);
        const respack::Picture icon = respack::drawIcon(f.size, f.shape);
        ASSERT_EQ(icon.width, f.size);
        ASSERT_EQ(icon.height, f.size);
        const int last = f.size - 1;
        // A masked icon is cut by the launcher and must paint every edge; a rounded tile leaves
        // its corners clear.
        const uint8_t corner = f.shape == IconShape::FullBleed ? 255 : 0;
        for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
            EXPECT_EQ(alphaAt(icon, x, y), corner);
        EXPECT_EQ(alphaAt(icon, f.size / 2, f.size / 2), 255);
        EXPECT_EQ(alphaAt(icon, f.size / 2, f.size / 8), 255);
    }
}

TEST(ArtIcon, WritesEveryFileTheSameTwice)
{
    const game_test::TempDir a, b;
    ASSERT_EQ(respack::writeIcons(a.path()), "");
    ASSERT_EQ(respack::writeIcons(b.path()), "");
    const auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const respack::IconFile& f : respack::kIconFiles) {
        SCOPED_TRACE(f.path);
        const std::string first = bytes(a.path() + "/" + f.path);
        EXPECT_GT(first.size(), 100u);
        EXPECT_EQ(first, bytes(b.path() + "/" + f.path));
    }
}

TEST(ArtIcon, ReportsAFolderItCannotWrite)
{
    EXPECT_NE(respack::writeIcons("/proc/no-such-folder"), "");
}

} // namespace
