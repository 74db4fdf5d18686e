/*
 * Pins randomRange to lo + (hi + 1 - lo) * n / 2^31, where n is a draw of lrand48, so that
 * truncating the result gives whole numbers from lo to hi. Two tests go through the seeded
 * generator. The last one passes chosen draws straight to randomRangeFrom to reach the top of the
 * range, which random draws would hardly hit.
 */
#include "engine/core/Platform.h"
#include "state/RandomRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

constexpr long kLargestDraw = 2147483647L;   // 2^31 - 1

TEST(RandomRangeTest, FollowsTheFormulaOnTheSeededGenerator)
{
    struct Range {
        float lo, hi;
    };
    const Range ranges[] = {{0, 14}, {-5, 5}, {1, 1}, {0, 3}, {100, 250}};
    engine::Platform::shared().seedRandom(20261223);
    std::vector<float> drawn;
    // All draws are taken before the replay, whose own lrand48 calls could otherwise mix with
    // them.
    for (int i = 0; i < 2000; ++i) {
        const Range& r = ranges[i % 5];
        drawn.push_back(randomRange(r.lo, r.hi));
    }
    ::srand48(20261223);
    for (int i = 0; i < 2000; ++i) {
        const Range& r = ranges[i % 5];
        const long n = ::lrand48();
        const float expected = r.lo + (r.hi + 1 - r.lo) * static_cast<float>(n) / 2147483648.0f;
        ASSERT_EQ(drawn[i], expected) << "draw " << i;
        ASSERT_GE(drawn[i], r.lo);
        ASSERT_LT(drawn[i], r.hi + 1);
    }
}

TEST(RandomRangeTest, WholePartsCoverLoToHi)
{
    engine::Platform::shared().seedRandom(7);
    std::array<int, 15> seen {};
    for (int i = 0; i < 3000; ++i) {
        const int whole = static_cast<int>(randomRange(0, 14));
        ASSERT_GE(whole, 0);
        ASSERT_LE(whole, 14);
        ++seen[whole];
    }
    for (int count : seen)
        EXPECT_GT(count, 0);
}

TEST(RandomRangeTest, TheLargestDrawsStayBelowHiPlusOne)
{
    // In single precision these draws round to 2^31, which the formula maps to hi + 1.
    for (long n : {kLargestDraw, kLargestDraw - 1, kLargestDraw - 63}) {
        // Floats just below 2^31 are 128 apart, so kLargestDraw - 63 = 2^31 - 64 lies halfway and
        // rounds to even, up to 2^31.
        const float raw = 0 + (14 + 1 - 0) * static_cast<float>(n) / 2147483648.0f;
        ASSERT_EQ(raw, 15.0f) << "the unclamped formula reaches hi + 1 for " << n;
        const float value = randomRangeFrom(n, 0, 14);
        EXPECT_LT(value, 15.0f);
        EXPECT_EQ(static_cast<int>(value), 14);
        EXPECT_EQ(value, std::nextafter(15.0f, 0.0f));
    }
    EXPECT_LT(randomRangeFrom(kLargestDraw, -5, 5), 6.0f);
    EXPECT_EQ(static_cast<int>(randomRangeFrom(kLargestDraw, 1, 1)), 1);
    EXPECT_EQ(randomRangeFrom(0, 3, 9), 3.0f);
    EXPECT_EQ(randomRangeFrom(1073741824L, 0, 3), 2.0f);   // the middle draw
}

} // namespace
