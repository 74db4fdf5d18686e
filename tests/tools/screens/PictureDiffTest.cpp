// The comparison of a drawn screen with its reference, on a real screen of the gallery: what
// passes (the same picture, noise within the tolerance) and what fails (a picture moved by one
// pixel, a patch the size of a digit recoloured, one pixel just past the tolerance, another size).
#include "PictureDiff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

namespace {

// A failed load is only recorded here, as ASSERT cannot be used in a function that returns a
// value; the image then goes on to the caller, which has to check its size before it indexes
// pixels.
engine::Image menuScreen()
{
    engine::Image image;
    EXPECT_TRUE(screens::loadPicture(std::string(SCREENS_DIR) + "/en/01_menu.png", image));
    return image;
}

// Rows lie one after another, four bytes a pixel: (400, 240) in a picture 800 wide starts at byte
// (240 * 800 + 400) * 4 = 769600. The pointer goes into the image's own buffer and is not checked
// against its bounds.
uint8_t* pixel(engine::Image& image, int x, int y)
{
    return &image.rgba[(std::size_t(y) * image.width + x) * 4];
}

// Moves towards the middle of the range, so that the clamp does not shorten steps up to 127: 250
// by 40 gives 210, where adding would stop at 255, a change of only 5.
uint8_t nudged(uint8_t value, int by)
{
    return static_cast<uint8_t>(std::clamp(value + (value < 128 ? by : -by), 0, 255));
}

struct Change {
    const char* name;
    std::function<void(engine::Image&)> apply;
    // Counted in pixels, not channels; 0 also means that the comparison must report a match.
    long differing;   // -1: some

    // Lets a failing case be printed by its name.
    friend std::ostream& operator<<(std::ostream& out, const Change& change) { return out << change.name; }
};

const Change kChanges[] = {
    {"the same picture", [](engine::Image&) {}, 0},
    {"every channel off by the tolerance",
     [](engine::Image& im) {
         // Steps by whole pixels and leaves the fourth byte alone; a difference equal to the
         // tolerance must still pass.
         for (std::size_t i = 0; i < im.rgba.size(); i += 4)
             for (int c = 0; c < 3; ++c)
                 im.rgba[i + c] = nudged(im.rgba[i + c], screens::kChannelTolerance);
     },
     0},
    {"one pixel off by one more than the tolerance",
     [](engine::Image& im) { pixel(im, 400, 240)[1] = nudged(pixel(im, 400, 240)[1], screens::kChannelTolerance + 1); },
     1},
    {"a digit-sized patch recoloured",
     [](engine::Image& im) {
         // 14 rows of 10 pixels make the 140 expected; one changed channel is enough for a pixel
         // to count.
         for (int y = 100; y < 114; ++y)
             for (int x = 200; x < 210; ++x)
                 pixel(im, x, y)[0] = nudged(pixel(im, x, y)[0], 40);
     },
     140},
    {"moved one pixel right",
     [](engine::Image& im) {
         // Source and target overlap, so each row is copied from its end; column 0 stays as it was
         // and the last column is lost.
         for (int y = 0; y < im.height; ++y)
             std::copy_backward(pixel(im, 0, y), pixel(im, im.width - 1, y), pixel(im, im.width, y));
     },
     -1},
};

class PictureDiffTest : public ::testing::TestWithParam<Change> {};

TEST_P(PictureDiffTest, ComparesAChangedScreenWithItsReference)
{
    const engine::Image reference = menuScreen();
    // Stops before a change writes at fixed coordinates into a picture that did not load.
    ASSERT_EQ(reference.width, 800);
    engine::Image drawn = reference;
    GetParam().apply(drawn);
    const screens::PictureDiff diff = screens::comparePictures(reference, drawn);
    EXPECT_TRUE(diff.sameSize);
    if (GetParam().differing >= 0)
        EXPECT_EQ(diff.differing, GetParam().differing);
    else
        EXPECT_GT(diff.differing, 1000);
    EXPECT_EQ(diff.matches(), GetParam().differing == 0);
}

INSTANTIATE_TEST_SUITE_P(Changes, PictureDiffTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // Test names may hold only letters, digits and underscores, so the
                             // spaces and hyphens are replaced.
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

TEST(PictureDiff, AnotherSizeNeverMatches)
{
    const engine::Image reference = menuScreen();
    engine::Image smaller = reference;
    smaller.height -= 1;
    // Rows are stored from the top, so cutting the buffer drops the bottom one.
    smaller.rgba.resize(std::size_t(smaller.width) * smaller.height * 4);
    const screens::PictureDiff diff = screens::comparePictures(reference, smaller);
    EXPECT_FALSE(diff.sameSize);
    EXPECT_FALSE(diff.matches());
    EXPECT_EQ(diff.differing, 800);   // the missing row
}

TEST(PictureDiff, TheDifferencePictureMarksInRedOnlyWhatDiffers)
{
    const engine::Image reference = menuScreen();
    engine::Image drawn = reference;
    uint8_t* p = pixel(drawn, 10, 20);
    // The change is in blue, so the red expected below comes from the marking and not from the
    // picture's own colour.
    p[2] = nudged(p[2], 100);
    engine::Image diff = screens::differencePicture(reference, drawn);
    ASSERT_EQ(diff.width, reference.width);
    ASSERT_EQ(diff.height, reference.height);
    const uint8_t* marked = pixel(diff, 10, 20);
    EXPECT_GE(marked[0], 200);
    EXPECT_EQ(marked[1], 0);
    EXPECT_EQ(marked[2], 0);
    // A direct neighbour, the middle and the last corner must be plain grey, no brighter than 63.
    for (const auto& [x, y] : {std::pair {11, 20}, std::pair {400, 240}, std::pair {799, 479}}) {
        const uint8_t* same = pixel(diff, x, y);
        EXPECT_EQ(same[0], same[1]) << x << "," << y;
        EXPECT_EQ(same[1], same[2]) << x << "," << y;
        EXPECT_LE(same[0], 255 / 4) << x << "," << y;
    }
}

TEST(PictureDiff, AMissingOrDamagedFileDoesNotLoad)
{
    engine::Image image;
    EXPECT_FALSE(screens::loadPicture(std::string(SCREENS_DIR) + "/en/no_such_screen.png", image));
    EXPECT_FALSE(screens::loadPicture(std::string(SCREENS_DIR) + "/../../README.md", image));
}

} // namespace
