// SaveData: copies the saved game-state globals to and from the engine's settings store.
//
// Keys: the marker "tulvex" (bool); "CJ_baooHead", "CJ_deadNpcNum", "GameMoney",
// "GameDifficulty", "CJ_xunzhang", "GameHpNum", "GameEqul_Index", "GameGun_Index", "dead_npc",
// "head_npc", "hit_zd" (int); "firstOpen" (bool); then the tables, one key per element, the name
// followed by the decimal index: "GameLevelSuf%d", "SaveGameXing%d", "shop_button_index%d",
// "gun_mosun%d" (float), "gun_zd%d", "EveryDay%d%d" (row, then column), "GameDay%d".
#pragma once

// Writes every saved global to the store and flushes it.
void saveData();
// Reads the saved globals back; with no marker in the store, writes the current values instead.
// An absent key reads as 0; a stored value outside the range the game can use (an index, a
// count, a state or a wear) keeps the first-run value of that global.
void readData();
