#include "state/SaveData.h"

#include "engine/core/Settings.h"
#include "state/GameState.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Its presence as true makes readData take absent keys as 0 instead of as first-run values.
const char* const kMarkerKey = "tulvex";

using Type = engine::Settings::Type;
// What a stored value outside [lo, hi] becomes.
enum class Outside { Clamp, FirstRun };

// One saved global, or one saved table of them (each element under key + index).
struct SavedValue {
    const char* key;
    Type type;
    // Points at the global itself, or at the first element of its table; not owned.
    void* variable;
    int count;               // 0: a single value under key itself
    double lo, hi;
    Outside outside;
    double start;            // the first-run value, or
    // When set, it takes precedence over start and must hold count elements.
    const int* starts;       // one per element
};

// Being constexpr, this lets the table be built from addresses at compile time, so it is ready for
// resetSavedGlobals before main. A double holds each int exactly, so the limits lose nothing.
constexpr SavedValue intValue(const char* key, int& v, int lo, int hi, Outside outside, int start)
{
    return {key, Type::Int, &v, 0, double(lo), double(hi), outside, double(start), nullptr};
}

template <std::size_t N>
constexpr SavedValue intTable(const char* key, std::array<int, N>& v, int lo, int hi, Outside outside, int start,
                              const int* starts = nullptr)
{
    return {key, Type::Int, v.data(), int(N), double(lo), double(hi), outside, double(start), starts};
}

// With -kAny - 1 as the lower limit, a range takes in each possible int.
constexpr int kAny = INT_MAX;
constexpr Outside kClamp = Outside::Clamp;
constexpr Outside kFirstRun = Outside::FirstRun;

// In the order saveData writes them (the file itself is sorted by key).
constexpr SavedValue kSavedValues[] = {
    intValue("CJ_baooHead", CJ_baooHead, 0, kMaxCount, kClamp, 0),
    intValue("CJ_deadNpcNum", CJ_deadNpcNum, 0, kMaxCount, kClamp, 0),
    intValue("GameMoney", GameMoney, 0, kMaxCount, kClamp, kStartMoney),
    intValue("GameDifficulty", GameDifficulty, 0, kMaxDifficulty, kFirstRun, 0),
    intValue("CJ_xunzhang", CJ_xunzhang, 0, kMaxMedals, kClamp, 0),
    intValue("GameHpNum", GameHpNum, 0, kMaxCount, kClamp, 0),
    intValue("GameEqul_Index", GameEqul_Index, 0, kMaxEquipment, kFirstRun, 0),
    intValue("GameGun_Index", GameGun_Index, 0, kGunCount - 1, kFirstRun, 0),
    intValue("dead_npc", dead_npc, 0, kMaxCount, kClamp, 0),
    intValue("head_npc", head_npc, 0, kMaxCount, kClamp, 0),
    intValue("hit_zd", hit_zd, 0, kMaxCount, kClamp, 0),
    {"firstOpen", Type::Bool, &firstOpen, 0, 0, 1, kFirstRun, 0, nullptr},
    intTable("GameLevelSuf", GameLevelSuf, kLevelOpen, kLevelLocked, kFirstRun, 0, kStartLevelLocks.data()),
    intTable("SaveGameXing", SaveGameXing, 0, kMaxStars, kClamp, 0),
    intTable("shop_button_index", shop_button_index, kSlotInUse, kSlotNotBought, kFirstRun, 0,
             kStartShopSlots.data()),
    {"gun_mosun", Type::Float, gun_mosun.data(), kWearCount, 0, 1, kFirstRun, kNewWear, nullptr},
    intTable("gun_zd", gun_zd, 0, kMaxCount, kClamp, kStartRounds),
    // "EveryDay%d%d": row 0 (today's counters), then row 1 (goals reached).
    intTable("EveryDay0", EveryDay[kDailyCounts], 0, kMaxCount, kClamp, 0),
    intTable("EveryDay1", EveryDay[kDailyReached], -kAny - 1, kAny, kFirstRun, 0),
    intTable("GameDay", GameDay, -kAny - 1, kAny, kFirstRun, 0),
};

// Calls f(key, element) for each stored value of entry.
template <class F>
void forEachElement(const SavedValue& entry, F&& f)
{
    // A single value uses the bare key as element 0. A table appends the index: gun_zd0 to
    // gun_zd3, or EveryDay10 for element 0 of "EveryDay1".
    if (entry.count == 0) {
        f(std::string(entry.key), 0);
        return;
    }
    for (int i = 0; i < entry.count; ++i)
        f(entry.key + std::to_string(i), i);
}

double firstRunValue(const SavedValue& entry, int element)
{
    return entry.starts ? entry.starts[element] : entry.start;
}

// A stored value brought into the entry's range.
double inRange(const SavedValue& entry, int element, double value)
{
    // NaN has to be caught here: it fails the range test, and std::clamp would pass it on to the
    // cast to int.
    if (!std::isfinite(value))
        return firstRunValue(entry, element);
    if (value >= entry.lo && value <= entry.hi)
        return value;
    // Amounts move to the nearest limit: a GameMoney of -5 becomes 0. Codes and indexes fall back
    // to their first-run value instead: a GameLevelSuf3 of 9 becomes 1, locked.
    if (entry.outside == Outside::Clamp)
        return std::clamp(value, entry.lo, entry.hi);
    return firstRunValue(entry, element);
}

// Does no range check of its own. The cast to int relies on value having passed inRange, being a
// first-run value or being the 0 used for absent keys.
void assign(const SavedValue& entry, int element, double value)
{
    switch (entry.type) {
    case Type::Int:
        static_cast<int*>(entry.variable)[element] = static_cast<int>(value);
        break;
    case Type::Bool:
        static_cast<bool*>(entry.variable)[element] = value != 0;
        break;
    case Type::Float:
        static_cast<float*>(entry.variable)[element] = static_cast<float>(value);
        break;
    }
}

// The value stored under key for an entry of type type; false when it is not of that type. A
// number written under the other numeric type counts when it is exact (4242.0 as the int 4242,
// the int 1 as the float 1.0).
bool storedValue(const engine::Settings& store, const std::string& key, Type type, double& value)
{
    const Type stored = *store.typeOf(key);
    switch (stored) {
    case Type::Int:
        value = store.getInt(key);
        return type == Type::Int || (type == Type::Float && double(float(value)) == value);
    case Type::Bool:
        value = store.getBool(key) ? 1 : 0;
        return type == Type::Bool;
    case Type::Float:
        value = store.getFloat(key);
        return type == Type::Float ||
               (type == Type::Int && std::isfinite(value) && value == std::trunc(value) && value >= INT_MIN &&
                value <= INT_MAX);
    }
    return false;
}

// Reads every saved value; an absent key gives absent(entry, element), a value not of its key's
// type the first-run value, its key added to damaged.
template <class Absent>
void readAll(const engine::Settings& store, Absent&& absent, std::vector<std::string>& damaged)
{
    for (const SavedValue& entry : kSavedValues)
        forEachElement(entry, [&](const std::string& key, int element) {
            double value = 0;
            if (!store.has(key)) {
                assign(entry, element, absent(entry, element));
            } else if (storedValue(store, key, entry.type, value)) {
                assign(entry, element, inRange(entry, element, value));
            } else {
                damaged.push_back(key);
                assign(entry, element, firstRunValue(entry, element));
            }
        });
}

// The report of values not of their type, for the copy of the file that is kept.
std::string damageReport(const std::string& file, const std::vector<std::string>& keys)
{
    std::string names;
    for (std::size_t i = 0; i < keys.size(); ++i)
        names += (i == 0 ? "" : ", ") + keys[i];
    return file + ": " + (keys.size() == 1 ? "the value of " + names + " is not of its type, so it starts"
                                           : "the values of " + names + " are not of their types, so they start") +
           " at the first-run value";
}

// Looks for the table's keys only; the marker is not among them.
bool holdsSavedKeys(const engine::Settings& store)
{
    bool found = false;
    for (const SavedValue& entry : kSavedValues)
        forEachElement(entry, [&](const std::string& key, int) { found = found || store.has(key); });
    return found;
}

} // namespace

// Touches only the globals, not the store. GameState.cpp calls it during static initialisation, so
// it must not depend on objects constructed at run time.
void resetSavedGlobals()
{
    for (const SavedValue& entry : kSavedValues)
        forEachElement(entry, [&](const std::string&, int element) { assign(entry, element, firstRunValue(entry, element)); });
}

void saveData()
{
    engine::Settings& store = engine::Settings::shared();
    // From the next readData on, the store counts as written by saveData.
    store.setBool(kMarkerKey, true);
    for (const SavedValue& entry : kSavedValues)
        forEachElement(entry, [&](const std::string& key, int element) {
            switch (entry.type) {
            case Type::Int:
                store.setInt(key, static_cast<const int*>(entry.variable)[element]);
                break;
            case Type::Bool:
                store.setBool(key, static_cast<const bool*>(entry.variable)[element]);
                break;
            case Type::Float:
                store.setFloat(key, static_cast<const float*>(entry.variable)[element]);
                break;
            }
        });
    // One flush after the loop covers the marker and the values together.
    store.flush();
}

void readData()
{
    engine::Settings& store = engine::Settings::shared();
    const bool whole = store.getBool(kMarkerKey, false);
    if (!whole && !holdsSavedKeys(store)) {
        saveData();
        return;
    }
    // A whole file's missing key reads as 0 (a missing level lock opens that level); a file cut
    // short gives its missing keys their first-run values.
    std::vector<std::string> damaged;
    if (whole)
        readAll(store, [](const SavedValue&, int) { return 0.0; }, damaged);
    else
        readAll(store, firstRunValue, damaged);
    if (whole && damaged.empty())
        return;
    store.keepCopy(damaged.empty() ? "" : damageReport(store.file(), damaged));
    saveData();
}
