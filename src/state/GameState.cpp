#include "state/GameState.h"

#include "state/SaveData.h"

#include <algorithm>

// The saved globals get their first-run values from the save table, here and in resetGameState.
int GameMoney;
int GameDifficulty;
int GameLevel_Index = 0;
int GameHpNum;
int GameGun_Index;
int GameEqul_Index;
std::array<int, kShopSlotCount> shop_button_index;
std::array<int, kGunCount> gun_zd;
std::array<float, kWearCount> gun_mosun;
std::array<int, kLevelCount> GameLevelSuf;
std::array<int, kLevelCount> SaveGameXing;
int dead_npc;
int head_npc;
int hit_zd;
int CJ_deadNpcNum;
int CJ_baooHead;
int CJ_xunzhang;
std::array<std::array<int, kDailyTaskCount>, 2> EveryDay;
std::array<int, kDateWordCount> GameDay;
bool firstOpen;
bool enterHelp = false;
bool MOUNT_MUSIC = false;
bool MOUNT_SOUND = false;
bool getLanguageData = false;
int Equt_ID = 0;

namespace {

// Runs before main: the save table is constant data, ready before any code runs.
struct FirstRunValues {
    FirstRunValues() { resetSavedGlobals(); }
} const kFirstRunValues;

} // namespace

void resetGameState()
{
    resetSavedGlobals();
    GameLevel_Index = 0;
    enterHelp = false;
    MOUNT_MUSIC = false;
    MOUNT_SOUND = false;
    getLanguageData = false;
    Equt_ID = 0;
}

void addCount(int& count, int amount)
{
    const long long sum = static_cast<long long>(count) + amount;
    count = static_cast<int>(std::clamp<long long>(sum, 0, kMaxCount));
}

void addGold(int amount)
{
    addCount(GameMoney, amount);
}
