// BattleLinks: how the three layers of the level scene find each other, and the level they play.
//
// The battlefield, the fire control and the HUD reach each other through their Global slots. A
// slot is cleared when its layer goes, and a layer that has left the running scene is no longer
// part of the battle, so every reader goes through these functions and checks for null.
#pragma once

#include "state/GameState.h"
#include "state/Global.h"

#include <algorithm>

class FireLayer;
class GameLayer;
class ScreenLayer;

// The layer of a slot while it is in the running scene, else null.
ScreenLayer* liveScreenLayer();
FireLayer* liveFireLayer();
GameLayer* liveGameLayer();

// GameLevel_Index indexes the level tables; a value outside 0-15 plays the nearest level.
inline int battleLevel()
{
    return std::clamp(GameLevel_Index, 0, kLevelCount - 1);
}
