/*
 * Brings the global game state to the point where a first scene can be built: defaults first,
 * saved data next, and the gun last, because startGunChoice needs the loaded slots.
 */
#include "app/GameOpenInit.h"

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Platform.h"
#include "state/SaveData.h"
#include "state/Sound.h"

namespace {
constexpr int kHighestStartGun = 2;   // gun 3 is never chosen at start
}

int startGunChoice(const std::array<int, kShopSlotCount>& slots, int current)
{
    int gun = current;
    // The loop runs on after a match, so the highest slot wins: with slots 0 and 2 in use, gun
    // ends as 2.
    for (int i = 0; i < kShopSlotCount; ++i)
        if (slots[i] == kSlotInUse && i <= kHighestStartGun)
            gun = i;
    return gun;
}

void GameOpenInit()
{
    resetGameState();
    getLanguageData = !engine::Platform::shared().languageIsChinese();
    engine::Engine::shared().audio().preload(kMusicFile);
    creatMusic(0);
    readData();
    GameGun_Index = startGunChoice(shop_button_index, GameGun_Index);
}
