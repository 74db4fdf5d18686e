// Screens: the roads between the game's screens. Each folder of screens (battle, campaign, menus,
// rewards) defines the factories of its own screens here, and a screen reaches a screen of another
// folder only through this header, so that no folder of screens includes another.
//
// Every factory returns a new object handed to the release pool: a scene holding one new layer of
// the screen, or the layer alone for an opener that adds it to the running scene itself.
#pragma once

#include "engine/core/Geometry.h"

#include <optional>

namespace engine {
class Layer;
class Node;
class Scene;
}

namespace screens {

// Front end.
engine::Scene* mainMenuScene();      // a new scene with a new main menu (MenuLayer)
engine::Layer* mainMenuLayer();      // a new main menu layer, for screens that put one back
engine::Layer* helpLayer();          // the help pages (MenuHelpLayer), also the tutorial road

// Campaign.
engine::Scene* preparationScene();   // a new scene with a new mission preparation (LevelLayer)
engine::Layer* preparationLayer();   // a new mission preparation layer
void leavePreparation();             // the preparation layer in the running scene takes itself off
engine::Scene* mapScene();           // a new scene with a new level map (MapdLayer)
engine::Layer* mapLayer();           // a new level map layer
engine::Layer* briefingLayer();      // a new mission briefing (LevelCgLayer) for GameLevel_Index

// Battle.
engine::Scene* levelScene();         // a new level scene: battlefield, fire control and HUD

// The centres of the scope view's breath and fire buttons, where the keys that hold them touch.
engine::Point breathButtonCentre();
engine::Point fireButtonCentre();

// Where a phone's back key touches, on the screen in the running scene: a level's pause button, or
// its resume button while paused; the main menu's quit button. None when that screen is not
// running or the button is not showing.
std::optional<engine::Point> levelBackTouch();
std::optional<engine::Point> menuBackTouch();

// The kinds of short-lived effect, by the type number effect() takes.
namespace effect_type {
constexpr int kBlood = 0;          // splash on a hit enemy
constexpr int kShell = 1;          // the ejected shell
constexpr int kCartridge = 2;      // a cartridge of the clip
constexpr int kHeadKill = 4;       // head-shot caption
constexpr int kBodyKill = 5;       // kill caption
constexpr int kMedal = 7;          // medal pop-up
constexpr int kBulletHole = 8;     // hole in the main menu
constexpr int kImpact = 10;        // burst where a shot lands
constexpr int kNoGold = 11;        // the lack-of-gold tip
constexpr int kNoRounds = 12;      // the lack-of-rounds tip
constexpr int kRoundsBought = 13;  // the gold a purchase took
constexpr int kSlotPrize = 15;     // the slot machine's prize
constexpr int kRoundsTip = 16;     // the tip to buy rounds
} // namespace effect_type
// A short-lived visual effect of the given type at point; the caller adds it where it shows.
engine::Node* effect(int type, const engine::Point& point, float value);

// Rewards.
engine::Layer* prizeWheelLayer();    // a new prize wheel (ChouJiangLayer)
engine::Layer* slotMachineLayer();   // a new slot machine (CLayerTiger)
// The slot machine's current prize, for its prize effect: kind 0 gold, 1 first-aid kits,
// 2 rounds, and the amount; false while no slot machine is in the running scene.
bool slotMachinePrize(int& kind, int& amount);

} // namespace screens
