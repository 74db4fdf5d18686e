#include "state/GameState.h"

int GameMoney = kStartMoney;
int GameDifficulty = 0;
int GameLevel_Index = 0;
int GameHpNum = 0;
int GameGun_Index = 0;
int GameEqul_Index = 0;
std::array<int, kShopSlotCount> shop_button_index = kStartShopSlots;
std::array<int, kGunCount> gun_zd {kStartRounds, kStartRounds, kStartRounds, kStartRounds};
std::array<float, kWearCount> gun_mosun {kNewWear, kNewWear, kNewWear, kNewWear, kNewWear};
std::array<int, kLevelCount> GameLevelSuf = kStartLevelLocks;
std::array<int, kLevelCount> SaveGameXing {};
int dead_npc = 0;
int head_npc = 0;
int hit_zd = 0;
int CJ_deadNpcNum = 0;
int CJ_baooHead = 0;
int CJ_xunzhang = 0;
std::array<std::array<int, kDailyTaskCount>, 2> EveryDay {};
std::array<int, kDateWordCount> GameDay {};
bool firstOpen = false;
bool enterHelp = false;
bool MOUNT_MUSIC = false;
bool MOUNT_SOUND = false;
bool getLanguageData = false;
int Equt_ID = 0;

void resetGameState()
{
    GameMoney = kStartMoney;
    GameDifficulty = 0;
    GameLevel_Index = 0;
    GameHpNum = 0;
    GameGun_Index = 0;
    GameEqul_Index = 0;
    shop_button_index = kStartShopSlots;
    gun_zd.fill(kStartRounds);
    gun_mosun.fill(kNewWear);
    GameLevelSuf = kStartLevelLocks;
    SaveGameXing.fill(0);
    dead_npc = 0;
    head_npc = 0;
    hit_zd = 0;
    CJ_deadNpcNum = 0;
    CJ_baooHead = 0;
    CJ_xunzhang = 0;
    for (auto& row : EveryDay)
        row.fill(0);
    GameDay.fill(0);
    firstOpen = false;
    enterHelp = false;
    MOUNT_MUSIC = false;
    MOUNT_SOUND = false;
    getLanguageData = false;
    Equt_ID = 0;
}
