#include "state/SaveData.h"

#include "engine/core/Settings.h"
#include "state/GameState.h"

#include <cmath>
#include <string>

namespace {

const char* const kMarkerKey = "tulvex";

std::string indexedKey(const char* name, int index)
{
    return name + std::to_string(index);
}

std::string indexedKey(const char* name, int row, int column)
{
    return name + std::to_string(row) + std::to_string(column);
}

// An int read back, kept only when it lies in [lo, hi].
int readInRange(const std::string& key, int lo, int hi, int fallback)
{
    const int value = engine::Settings::shared().getInt(key, 0);
    return value >= lo && value <= hi ? value : fallback;
}

int readCount(const std::string& key, int fallback)
{
    const int value = engine::Settings::shared().getInt(key, 0);
    return value >= 0 ? value : fallback;
}

float readWear(const std::string& key)
{
    const float value = engine::Settings::shared().getFloat(key, 0.0f);
    return std::isfinite(value) && value >= 0.0f && value <= 1.0f ? value : kNewWear;
}

constexpr int kMaxGunIndex = kGunCount - 1;
constexpr int kMaxEquipment = 2;
constexpr int kMaxDifficulty = 2;
constexpr int kMaxMedals = 5;
constexpr int kMaxStars = 3;

} // namespace

void saveData()
{
    engine::Settings& store = engine::Settings::shared();
    store.setBool(kMarkerKey, true);

    store.setInt("CJ_baooHead", CJ_baooHead);
    store.setInt("CJ_deadNpcNum", CJ_deadNpcNum);
    store.setInt("GameMoney", GameMoney);
    store.setInt("GameDifficulty", GameDifficulty);
    store.setInt("CJ_xunzhang", CJ_xunzhang);
    store.setInt("GameHpNum", GameHpNum);
    store.setInt("GameEqul_Index", GameEqul_Index);
    store.setInt("GameGun_Index", GameGun_Index);
    store.setInt("dead_npc", dead_npc);
    store.setInt("head_npc", head_npc);
    store.setInt("hit_zd", hit_zd);
    store.setBool("firstOpen", firstOpen);

    for (int i = 0; i < kLevelCount; ++i)
        store.setInt(indexedKey("GameLevelSuf", i), GameLevelSuf[i]);
    for (int i = 0; i < kLevelCount; ++i)
        store.setInt(indexedKey("SaveGameXing", i), SaveGameXing[i]);
    for (int i = 0; i < kShopSlotCount; ++i)
        store.setInt(indexedKey("shop_button_index", i), shop_button_index[i]);
    for (int i = 0; i < kWearCount; ++i)
        store.setFloat(indexedKey("gun_mosun", i), gun_mosun[i]);
    for (int i = 0; i < kGunCount; ++i)
        store.setInt(indexedKey("gun_zd", i), gun_zd[i]);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < kDailyTaskCount; ++column)
            store.setInt(indexedKey("EveryDay", row, column), EveryDay[row][column]);
    for (int i = 0; i < kDateWordCount; ++i)
        store.setInt(indexedKey("GameDay", i), GameDay[i]);

    store.flush();
}

void readData()
{
    engine::Settings& store = engine::Settings::shared();
    if (!store.getBool(kMarkerKey, false)) {
        saveData();
        return;
    }

    CJ_baooHead = store.getInt("CJ_baooHead", 0);
    CJ_deadNpcNum = store.getInt("CJ_deadNpcNum", 0);
    GameMoney = store.getInt("GameMoney", 0);
    GameDifficulty = readInRange("GameDifficulty", 0, kMaxDifficulty, 0);
    CJ_xunzhang = readInRange("CJ_xunzhang", 0, kMaxMedals, 0);
    GameHpNum = readCount("GameHpNum", 0);
    GameEqul_Index = readInRange("GameEqul_Index", 0, kMaxEquipment, 0);
    GameGun_Index = readInRange("GameGun_Index", 0, kMaxGunIndex, 0);
    dead_npc = store.getInt("dead_npc", 0);
    head_npc = store.getInt("head_npc", 0);
    hit_zd = store.getInt("hit_zd", 0);
    firstOpen = store.getBool("firstOpen", false);

    for (int i = 0; i < kLevelCount; ++i)
        GameLevelSuf[i] = readInRange(indexedKey("GameLevelSuf", i), kLevelOpen, kLevelLocked, kStartLevelLocks[i]);
    for (int i = 0; i < kLevelCount; ++i)
        SaveGameXing[i] = readInRange(indexedKey("SaveGameXing", i), 0, kMaxStars, 0);
    for (int i = 0; i < kShopSlotCount; ++i)
        shop_button_index[i] = readInRange(indexedKey("shop_button_index", i), kSlotInUse, kSlotNotBought,
                                           kStartShopSlots[i]);
    for (int i = 0; i < kWearCount; ++i)
        gun_mosun[i] = readWear(indexedKey("gun_mosun", i));
    for (int i = 0; i < kGunCount; ++i)
        gun_zd[i] = readCount(indexedKey("gun_zd", i), kStartRounds);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < kDailyTaskCount; ++column)
            EveryDay[row][column] = store.getInt(indexedKey("EveryDay", row, column), 0);
    for (int i = 0; i < kDateWordCount; ++i)
        GameDay[i] = store.getInt(indexedKey("GameDay", i), 0);
}
