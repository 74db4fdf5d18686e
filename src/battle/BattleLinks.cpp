/*
 * Reads the three battle layers from their Global slots and gives null for a layer that is not
 * running, so callers need a single check.
 */
#include "battle/BattleLinks.h"

#include "battle/FireLayer.h"
#include "battle/GameLayer.h"
#include "battle/ScreenLayer.h"

namespace {
template <class T>
T* liveLayer(T* slot)
{
    return slot != nullptr && slot->isRunning() ? slot : nullptr;
}
}

ScreenLayer* liveScreenLayer() { return liveLayer(Global::instance()->screenLayer); }
FireLayer* liveFireLayer() { return liveLayer(Global::instance()->fireLayer); }
GameLayer* liveGameLayer() { return liveLayer(Global::instance()->gameLayer); }
