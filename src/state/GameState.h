// GameState: the player's progress and the running game's switches, as plain globals that every
// screen reads and writes. Each keeps the name it is saved under; see SaveData.h for the keys.
#pragma once

#include <array>

// Sizes of the saved tables.
constexpr int kGunCount = 4;         // guns 0-3, also shop slots 0-3
constexpr int kShopSlotCount = 7;    // guns 0-3, equipment 4 and 5, first-aid kit 6
constexpr int kWearCount = 5;        // guns 0-3 and the slot-4 equipment
constexpr int kLevelCount = 16;
constexpr int kDailyTaskCount = 4;
constexpr int kDateWordCount = 3;    // year, month, day

// gun_mosun's slot of the slot-4 equipment (the guns' wear comes first, by gun).
constexpr int kEquipmentWear = kGunCount;
// EveryDay's rows (today's counters; 1 once a goal is reached) and its daily tasks.
constexpr int kDailyCounts = 0;
constexpr int kDailyReached = 1;
constexpr int kDailyHeadShots = 0;
constexpr int kDailyKills = 1;
constexpr int kDailyKitsUsed = 2;

// Shop slot states.
constexpr int kSlotInUse = 0;
constexpr int kSlotOwned = 1;
constexpr int kSlotNotBought = 2;

// Level lock flags.
constexpr int kLevelOpen = 0;
constexpr int kLevelLocked = 1;

// The most gold, rounds, kits or kills a count holds; additions stop there.
constexpr int kMaxCount = 1000000000;
constexpr int kMaxDifficulty = 2;
constexpr int kMaxEquipment = 2;      // GameEqul_Index
constexpr int kMaxMedals = 5;
constexpr int kMaxStars = 3;

// First-run values (the table in SaveData.cpp gives them to the globals).
constexpr int kStartMoney = 40000;
constexpr int kStartRounds = 50;
constexpr float kNewWear = 1.0f;
constexpr std::array<int, kShopSlotCount> kStartShopSlots {kSlotInUse, kSlotNotBought, kSlotNotBought, kSlotNotBought,
                                              kSlotNotBought, kSlotNotBought, kSlotNotBought};
constexpr std::array<int, kLevelCount> kStartLevelLocks {kLevelOpen, kLevelLocked, kLevelLocked, kLevelLocked,
                                                kLevelLocked, kLevelLocked, kLevelLocked, kLevelLocked,
                                                kLevelLocked, kLevelLocked, kLevelLocked, kLevelLocked,
                                                kLevelLocked, kLevelLocked, kLevelLocked, kLevelLocked};

extern int GameMoney;                 // gold
extern int GameDifficulty;            // 0 easy, 1 normal, 2 hard
extern int GameLevel_Index;           // level being played or chosen, 0-15
extern int GameHpNum;                 // first-aid kits owned
extern int GameGun_Index;             // gun in use, 0-3
extern int GameEqul_Index;            // equipment worn: 0 none, 1 slot 4, 2 slot 5
extern std::array<int, kShopSlotCount> shop_button_index;   // kSlotInUse / kSlotOwned / kSlotNotBought
extern std::array<int, kGunCount> gun_zd;                   // rounds owned per gun
extern std::array<float, kWearCount> gun_mosun;             // wear, 1.0 new .. 0.0 worn out
extern std::array<int, kLevelCount> GameLevelSuf;           // kLevelOpen / kLevelLocked
extern std::array<int, kLevelCount> SaveGameXing;           // stars per level, 0-3
extern int dead_npc;                  // stance-0 enemies killed, over all play
extern int head_npc;                  // head-shot kills, over all play
extern int hit_zd;                    // shots fired, over all play
extern int CJ_deadNpcNum;             // body kills counted for the medals
extern int CJ_baooHead;               // head-shot kills counted for the medals
extern int CJ_xunzhang;               // medals earned, 0-5
// [kDailyCounts][task]: today's counters (head shots, kills, kits used, unused);
// [kDailyReached][task]: 1 once the task's goal is reached.
extern std::array<std::array<int, kDailyTaskCount>, 2> EveryDay;
extern std::array<int, kDateWordCount> GameDay;             // date of the daily tasks
extern bool firstOpen;                // the main menu has been built
extern bool enterHelp;                // the tutorial is due before level 1
extern bool MOUNT_MUSIC;              // 1: background music off
extern bool MOUNT_SOUND;              // 1: sound effects off
extern bool getLanguageData;          // 1: the device language is not Chinese
extern int Equt_ID;                   // shop slot selected in the gun or equipment shop

// Sets every global to its first-run value (getLanguageData included, to 0).
void resetGameState();

// Additions to gold and counts that stay within 0 .. kMaxCount whatever the amount (negative
// amounts take away, down to 0).
void addGold(int amount);
void addCount(int& count, int amount);
