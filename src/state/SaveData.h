// SaveData: copies the saved game-state globals to and from the engine's settings store.
//
// One table in SaveData.cpp lists every saved global with its key, type, range and first-run
// value; saving, reading and resetting all walk it. Keys: the marker "tulvex" (bool);
// "CJ_baooHead", "CJ_deadNpcNum", "GameMoney", "GameDifficulty", "CJ_xunzhang", "GameHpNum",
// "GameEqul_Index", "GameGun_Index", "dead_npc", "head_npc", "hit_zd" (int); "firstOpen" (bool);
// then the tables, one key per element, the name followed by the decimal index: "GameLevelSuf%d",
// "SaveGameXing%d", "shop_button_index%d", "gun_mosun%d" (float), "gun_zd%d", "EveryDay%d%d" (row,
// then column), "GameDay%d".
#pragma once

// Writes every saved global to the store and flushes it. The store reports a failed write.
void saveData();

// Reads the saved globals back.
// - With the marker: an absent key reads as 0 (false, 0.0).
// - Without the marker but with saved keys (a file cut short, the marker line lost): a copy of the
//   file is kept aside first, each key present is read and the others keep their first-run values,
//   then everything is saved with the marker.
// - With no saved key at all (a first run): the current values are saved.
// A count read back is clamped into its range (gold, rounds, kits and kills 0 .. kMaxCount, medals
// 0 .. 5, stars 0 .. 3); any other value outside the range the game can use (an index, a state, a
// lock, a wear) takes the first-run value of its global.
void readData();

// Sets every saved global to its first-run value.
void resetSavedGlobals();
