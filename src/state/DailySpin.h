// DailySpin: the prize wheel's free spin of the day, kept in the settings store beside the saved
// game (not through saveData): "continue" (0: today's free spin is still to come, 1: it has been
// used; absent reads as 0) and "year", "month", "day" (the date the last spin started; absent
// reads as 0). The wheel and the main menu's play button both run the daily check before they read
// "continue", so on a later day the free spin is back.
#pragma once

#include "engine/core/Platform.h"

// The "continue" value the daily check leaves. With no date stored (any of its words 0) it is
// current, unchanged. Otherwise the free spin is due (0) exactly when today is later than the
// stored date, and used (1) on the same day or when the stored date lies in the future.
int continueAfterCheck(const engine::Date& stored, const engine::Date& today, int current);

// The daily check on the store, for the platform's today: when a date is stored, writes
// "continue" as continueAfterCheck says and flushes.
void checkDailySpin();

// "continue" is 0: the next spin is free.
bool freeSpinAvailable();

// A spin starts: "continue" = 1 and today's date are stored and flushed.
void markSpinStarted();

// A paid spin was bought: "continue" = 0, not flushed; the spin's start writes 1 again.
void grantPaidSpin();
