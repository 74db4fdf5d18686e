// ScreenKit: the pieces every screen is built from, written once.
//
// - sceneWith<L>(): a new scene holding one new L::create(), for the scene factories.
// - button(): a game button. Its pictures are atlas frames when the frame cache holds the name,
//   else image files; names are used as given (pass localizedName(x) for a picture with a "_y"
//   variant). It plays its click (cue 51 unless told otherwise) when it is activated, before its
//   callback.
// - oneButtonMenu(): a menu with one such button at its origin, so that the menu's position is
//   the button's centre and a fade or scale of the menu pivots there.
// - dialogShade(): the black layer at opacity 120 that dims a screen under a dialog.
// - addVeil(): the same shade as a child of a dialog, under its picture, shown and hidden with it.
// - touchWall(): a menu of one invisible button scaled by 1000 that swallows every touch that
//   reaches it, so nothing drawn below it can be touched.
// - spendGold(): takes a price from GameMoney, or shows the lack-of-gold tip and takes nothing.
#pragma once

#include "engine/core/MemberCall.h"
#include "engine/scene/MenuItem.h"

#include <optional>
#include <string>

namespace engine {
class ColorLayer;
class Menu;
class Node;
class Scene;
}

namespace kit {

// A new scene holding one new layer of class L (made by L::create()).
template <class L>
engine::Scene* sceneWith();

// What a button plays when it is pressed, before its callback.
enum class Click {
    Silent,   // nothing (the handler plays what it needs itself)
    Cue51,    // the button click
    Cue551,   // repairs and rounds bought
};

// The cue a click plays, or -1 for Silent.
int clickCue(Click click);

// An image button whose normal, pressed (and disabled) pictures are atlas frames or image files;
// an empty name means no picture. The button plays click when activated, then calls call.
engine::ImageButton* button(const std::string& normal, const std::string& pressed, const engine::MemberCall& call,
                            Click click = Click::Cue51);
engine::ImageButton* button(const std::string& normal, const std::string& pressed, const std::string& disabled,
                            const engine::MemberCall& call, Click click = Click::Cue51);

// A menu holding one button (as button() makes it) at the menu's origin.
engine::Menu* oneButtonMenu(const std::string& normal, const std::string& pressed, const engine::MemberCall& call,
                            Click click = Click::Cue51);

// The middle of a button on screen, while it and every parent up to the running scene show it;
// none for a null, hidden or detached button.
std::optional<engine::Point> centreWhileShowing(const engine::Node* button);

// Black at opacity 120 over the whole design area.
engine::ColorLayer* dialogShade();
constexpr int kDialogShadeOpacity = 120;

// Adds a dialog shade to dialog, drawn before the dialog's own picture and covering the design
// area, so that it shows, hides and goes with the dialog. For an unscaled dialog whose parent
// covers the design area from (0, 0). The shade takes no touch.
void addVeil(engine::Node* dialog);
constexpr int kVeilZ = -1000;

// A menu whose one invisible, silent button covers every point (scaled by 1000); it swallows
// every touch that reaches it. Add it above what must not be touched and below the dialog.
engine::Menu* touchWall();
constexpr float kTouchWallScale = 1000;

// When GameMoney is below price: adds effect 11 (the lack-of-gold tip) at (400, 140) with value 1
// to tipParent at z 600 and returns false. Otherwise takes price from GameMoney and returns true.
// Nothing is saved: the caller saves where its screen says so.
bool spendGold(int price, engine::Node* tipParent);
constexpr float kNoGoldTipX = 400;
constexpr float kNoGoldTipY = 140;
constexpr int kNoGoldTipZ = 600;

} // namespace kit

#include "engine/scene/Scene.h"

template <class L>
engine::Scene* kit::sceneWith()
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(L::create());
    return scene;
}
