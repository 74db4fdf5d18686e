// GameOpenInit: the game's start-up before the first scene.
#pragma once

#include <array>

#include "state/GameState.h"

// Language flag, first-run defaults, background music, saved data, current gun.
void GameOpenInit();
// The gun in use after loading: the highest of slots 0-2 whose state is "in use"; current when
// none of them is.
int startGunChoice(const std::array<int, kShopSlotCount>& slots, int current);
