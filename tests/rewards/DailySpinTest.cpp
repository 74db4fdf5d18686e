// The daily check of the free spin: the answer for stored and current dates, and what it leaves
// in the store's file.
#include "RewardsFixture.h"

#include "engine/core/Platform.h"
#include "engine/core/Settings.h"
#include "state/DailySpin.h"

#include <gtest/gtest.h>

namespace {

// One row for continueAfterCheck(): before is the flag as found, after the flag it must give. A
// flag of 0 leaves the free spin available, 1 means it is used.
struct CheckCase {
    const char* what;
    engine::Date stored;
    engine::Date today;
    int before;   // "continue" before the check
    int after;
};

// In the first two rows a zero in the stored date makes the check hand the flag back unchanged. In
// the others before is the opposite of after, so a value merely passed through would fail. Year
// weighs more than month and month more than day: 2013-06-03 is later than 2013-05-10 although 3
// is below 10.
const CheckCase kChecks[] = {
    {"a fresh install keeps what it has", {0, 0, 0}, {2013, 5, 10}, 0, 0},
    {"a date with a zero word counts as none", {2013, 0, 10}, {2013, 5, 11}, 1, 1},
    {"the next day", {2013, 5, 10}, {2013, 5, 11}, 1, 0},
    {"the same day", {2013, 5, 10}, {2013, 5, 10}, 0, 1},
    {"a later month, a lower day", {2013, 5, 10}, {2013, 6, 3}, 1, 0},
    {"the first of a later month", {2013, 5, 10}, {2013, 6, 1}, 1, 0},
    {"January of a later year", {2013, 5, 10}, {2014, 1, 15}, 1, 0},
    {"the last day of February to March", {2013, 2, 28}, {2013, 3, 5}, 1, 0},
    {"31 December to 1 January", {2013, 12, 31}, {2014, 1, 1}, 1, 0},
    {"28 February to 1 March, common year", {2013, 2, 28}, {2013, 3, 1}, 1, 0},
    {"28 February to 29 February, leap year", {2012, 2, 28}, {2012, 2, 29}, 1, 0},
    {"29 February to 1 March, leap year", {2012, 2, 29}, {2012, 3, 1}, 1, 0},
    {"the last of a 30-day month to the first", {2013, 4, 30}, {2013, 5, 1}, 1, 0},
    {"a day in the future", {2013, 5, 10}, {2013, 5, 9}, 0, 1},
    {"a month in the future", {2013, 6, 1}, {2013, 5, 20}, 0, 1},
    {"a year in the future, a later month and day", {2014, 1, 1}, {2013, 12, 31}, 0, 1},
};

TEST(DailySpinCheck, TheFreeSpinComesBackExactlyOnALaterDay)
{
    for (const CheckCase& c : kChecks)
        EXPECT_EQ(continueAfterCheck(c.stored, c.today, c.before), c.after) << c.what;
}

class DailySpinStoreTest : public rewards_test::RewardsFixture {
protected:
    void storeSpin(const engine::Date& date, int value)
    {
        settings().setInt("continue", value);
        settings().setInt("year", date.year);
        settings().setInt("month", date.month);
        settings().setInt("day", date.day);
    }
};

TEST_F(DailySpinStoreTest, TheCheckWritesAndFlushesOnlyWhenADateIsStored)
{
    // This step has to come first: storeSpin() below leaves a date behind, and the store is then
    // no longer fresh.
    checkDailySpin();
    EXPECT_FALSE(stored("continue")) << "a fresh store stays as it is";
    EXPECT_TRUE(freeSpinAvailable());

    storeSpin({2026, 12, 23}, 1);
    checkDailySpin();
    EXPECT_EQ(stored("continue"), 0) << "flushed";
    EXPECT_TRUE(freeSpinAvailable());

    // The game's date in these tests is 2026-12-24, so this is the same day. Starting from 0 shows
    // that the 1 in the file comes from the check.
    storeSpin({2026, 12, 24}, 0);
    checkDailySpin();
    EXPECT_EQ(stored("continue"), 1);
    EXPECT_FALSE(freeSpinAvailable());
}

TEST_F(DailySpinStoreTest, AStartedSpinStoresTodayAndAPaidSpinWaitsForIt)
{
    markSpinStarted();
    EXPECT_EQ(stored("continue"), 1);
    EXPECT_EQ(stored("year"), 2026);
    EXPECT_EQ(stored("month"), 12);
    EXPECT_EQ(stored("day"), 24);
    EXPECT_FALSE(freeSpinAvailable());

    // The grant shows in freeSpinAvailable() while the file still holds 1, so the two differ until
    // a spin starts.
    grantPaidSpin();
    EXPECT_TRUE(freeSpinAvailable());
    EXPECT_EQ(stored("continue"), 1) << "not flushed: the spin's start writes 1 again";
}

} // namespace
