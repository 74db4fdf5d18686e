// LevelTable: for each of the 16 levels, the panorama it is fought on, how many enemies it holds
// and the seconds on its clock at the easy difficulty. The battlefield, the level HUD and the
// result screens read it.
//
// The two counts are kept as floats, as the table has always held them; whole parts are taken
// where they are used.
#pragma once

#include "state/GameState.h"

#include <array>

struct LevelEntry {
    int background;    // picks "bg_%d.jpg" and the set of spawn points
    float enemies;     // enemies in the level
    float seconds;     // seconds on the clock (easy)
};

extern const std::array<LevelEntry, kLevelCount> kLevelTable;

// The whole parts of a level's entries; level 0-15.
int levelBackground(int level);
int levelEnemies(int level);
int levelSeconds(int level);
// The seconds on a level's clock at a difficulty (0 easy - 2 hard): a fifth of the easy clock
// less per step.
int levelClock(int level, int difficulty);
