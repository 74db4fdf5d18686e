// Global: where the screen layers find each other. One non-owning pointer per layer; each layer
// writes itself into its slot when it is made and clears it in its destructor through
// Global::release (only when the slot still points at it, so a newer layer of the same class
// keeps its slot). A slot is read only while its layer is in the running scene.
#pragma once

#include "state/Singleton.h"

class ExitLayer;
class GameLayer;
class ScreenLayer;
class FireLayer;
class LevelLayer;
class MenuLayer;
class LevelShopLayer;
class LevelEqulLayer;
class GameSuccessLayer;
class MenuHelpLayer;
class ChouJiangLayer;
class CLayerTiger;

class Global : public Singleton<Global> {
public:
    ExitLayer* exitLayer = nullptr;                // quit dialog
    GameLayer* gameLayer = nullptr;                // level HUD
    ScreenLayer* screenLayer = nullptr;            // battlefield
    FireLayer* fireLayer = nullptr;                // fire control
    LevelLayer* levelLayer = nullptr;              // mission preparation
    MenuLayer* menuLayer = nullptr;                // main menu
    LevelShopLayer* levelShopLayer = nullptr;      // gun shop
    LevelEqulLayer* levelEqulLayer = nullptr;      // equipment shop
    GameSuccessLayer* gameSuccessLayer = nullptr;  // level cleared
    MenuHelpLayer* menuHelpLayer = nullptr;        // help and tutorial pages
    ChouJiangLayer* chouJiangLayer = nullptr;      // prize wheel
    CLayerTiger* tigerLayer = nullptr;             // slot machine

    // Clears slot when it still names layer; for the layer's destructor.
    template <class T>
    static void release(T*& slot, const T* layer)
    {
        if (slot == layer)
            slot = nullptr;
    }

private:
    friend class Singleton<Global>;
    Global() = default;
};
