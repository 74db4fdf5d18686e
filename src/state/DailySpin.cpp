/*
 * Keeps the daily free spin in the settings store as a flag beside the date of the last spin.
 * markSpinStarted uses the spin up and stores the date; checkDailySpin compares that date with
 * today and rewrites the flag. freeSpinAvailable reads only the flag, so the check has to run
 * before it.
 */
#include "state/DailySpin.h"

#include "engine/core/Settings.h"

#include <tuple>

namespace {

const char* const kContinueKey = "continue";
const char* const kYearKey = "year";
const char* const kMonthKey = "month";
const char* const kDayKey = "day";

constexpr int kSpinDue = 0;
constexpr int kSpinUsed = 1;

bool later(const engine::Date& a, const engine::Date& b)
{
    // Year decides first, then month, then day, so 1 January is later than 31 December of the year
    // before.
    return std::tie(a.year, a.month, a.day) > std::tie(b.year, b.month, b.day);
}

bool dateStored(const engine::Date& d)
{
    return d.year != 0 && d.month != 0 && d.day != 0;
}

engine::Settings& store() { return engine::Settings::shared(); }

} // namespace

int continueAfterCheck(const engine::Date& stored, const engine::Date& today, int current)
{
    // Without this test today would be later than a date of zeros, and the spin would become due
    // whatever current holds.
    if (!dateStored(stored))
        return current;
    return later(today, stored) ? kSpinDue : kSpinUsed;
}

void checkDailySpin()
{
    const engine::Date stored {store().getInt(kYearKey, 0), store().getInt(kMonthKey, 0), store().getInt(kDayKey, 0)};
    if (!dateStored(stored))
        return;
    const int current = store().getInt(kContinueKey, kSpinDue);
    store().setInt(kContinueKey, continueAfterCheck(stored, engine::Platform::shared().today(), current));
    store().flush();
}

bool freeSpinAvailable()
{
    return store().getInt(kContinueKey, kSpinDue) == kSpinDue;
}

void markSpinStarted()
{
    const engine::Date today = engine::Platform::shared().today();
    store().setInt(kContinueKey, kSpinUsed);
    store().setInt(kYearKey, today.year);
    store().setInt(kMonthKey, today.month);
    store().setInt(kDayKey, today.day);
    store().flush();
}

void grantPaidSpin()
{
    store().setInt(kContinueKey, kSpinDue);
}
