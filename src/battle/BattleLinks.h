// BattleLinks: how the three layers of the level scene find each other, and the level they play.
//
// The battlefield, the fire control and the HUD reach each other through their Global slots. A
// slot is cleared when its layer goes, and a layer that has left the running scene is no longer
// part of the battle, so every reader goes through these functions and checks for null.
#pragma once

#include "state/GameState.h"
#include "state/Global.h"

#include <algorithm>

namespace engine {
class Node;
}

class FireLayer;
class GameLayer;
class ScreenLayer;

// How far the battle goes on; GameLayer::setBattle() is the one place that switches it.
enum class BattleState {
    Running,   // everything steps and takes touches
    Paused,    // the pause panel: the engine stops every step, action and timer, the battlefield takes no touch
    Halted,    // the revive panel: the battlefield, its enemies and the fire control stop, and neither they
               // nor the HUD's buttons take touches
};

// The level is over (won or lost): result goes into the running scene, the engine runs again,
// and the three level layers stop and leave the scene, the battlefield first taking no touch.
void endBattle(engine::Node* result);

// The layer of a slot while it is in the running scene, else null.
ScreenLayer* liveScreenLayer();
FireLayer* liveFireLayer();
GameLayer* liveGameLayer();

// GameLevel_Index indexes the level tables; a value outside 0-15 plays the nearest level.
inline int battleLevel()
{
    return std::clamp(GameLevel_Index, 0, kLevelCount - 1);
}
