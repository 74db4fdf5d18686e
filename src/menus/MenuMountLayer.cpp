/*
 * Builds the settings screen from two sliding panels and keeps five toggles in step with the
 * shared values GameDifficulty, MOUNT_MUSIC and MOUNT_SOUND. While building, the values are read
 * into the toggles; afterwards a tap changes the value. The three difficulty handlers meet in
 * chooseDifficulty, which sets their toggles as a group, while the two switches each flip a flag
 * of their own.
 */
#include "menus/MenuMountLayer.h"

#include "app/ScreenKit.h"
#include "engine/Engine.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/MenuLayer.h"
#include "state/GameState.h"
#include "state/SaveData.h"
#include "state/Sound.h"

#include <array>

namespace {

const char* const kBackground = "shop_bg_0.jpg";

// The panels slide in from above and below.
constexpr double kSlideSeconds = 0.5;
const char* const kUpperPanel = "menu_bg_up.png";
// This panel is anchored at its upper-left corner, so its top edge comes down from 540 to 480.
const engine::Point kUpperStart {0, 540};
const engine::Point kUpperEnd {0, 480};
const char* const kBackButton = "shop_back.png";
const engine::Point kBackCorner {30, 20};
const char* const kLowerPanel = "menu_bg_donw.png";
// This one is anchored at its lower-left corner and rises from 430 below the screen's lower edge
// until it rests on that edge.
const engine::Point kLowerStart {0, -430};
const engine::Point kLowerEnd {0, 0};

// Toggles on the lower panel, placed by their lower-left corners. State 1 marks the chosen
// difficulty, and a switch that is off.
struct Toggle {
    const char* off;      // state 0
    const char* on;       // state 1
    engine::Point corner;
    void (MenuMountLayer::*handler)(engine::Node*);
};
const Toggle kEasy {"mount_easy.png", "mount_easy_1.png", {34, 240}, &MenuMountLayer::onEasy};
const Toggle kNormal {"mount_nore.png", "mount_nore_1.png", {34, 166}, &MenuMountLayer::onNore};
const Toggle kHard {"mount_hard.png", "mount_hard_1.png", {34, 87}, &MenuMountLayer::onHard};
// Both switches use the same two pictures: mount_open in state 0, while the music or sound is on,
// and mount_close in state 1.
const Toggle kMusic {"mount_open.png", "mount_close.png", {596, 222}, &MenuMountLayer::onMusic};
const Toggle kSound {"mount_open.png", "mount_close.png", {596, 109}, &MenuMountLayer::onSound};

constexpr int kEasyDifficulty = 0;
constexpr int kNormalDifficulty = 1;
constexpr int kHardDifficulty = 2;

// Turns a condition into an index into a toggle's pair of pictures, where 1 picks the second.
std::size_t stateOf(bool set)
{
    return set ? 1 : 0;
}

engine::Sprite* cornerSprite(const char* frame, const engine::Point& anchor, const engine::Point& at)
{
    engine::Sprite* sprite = engine::Sprite::createWithFrameName(frame);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    return sprite;
}

} // namespace

MenuMountLayer* MenuMountLayer::create()
{
    MenuMountLayer* layer = engine::makeAutoreleased<MenuMountLayer>();
    layer->build();
    return layer;
}

void MenuMountLayer::build()
{
    engine::Sprite* background = engine::Sprite::create(kBackground);
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    addChild(background);
    buildUpperPanel();
    buildLowerPanel();
}

void MenuMountLayer::buildUpperPanel()
{
    engine::Sprite* panel = cornerSprite(kUpperPanel, {0, 1}, kUpperStart);
    panel->runAction(engine::MoveTo::create(kSlideSeconds, kUpperEnd));
    engine::ImageButton* back =
        kit::button(kBackButton, kBackButton, engine::MemberCall(this, &MenuMountLayer::onBack), kit::Click::Cue51);
    back->setAnchorPoint({0, 0});
    back->setPosition(kBackCorner);
    engine::Menu* menu = engine::Menu::create({back});
    menu->setPosition(0, 0);
    // The menu hangs on the panel and not on the layer, so the back button slides in with it.
    panel->addChild(menu);
    addChild(panel);
}

void MenuMountLayer::buildLowerPanel()
{
    engine::Sprite* panel = cornerSprite(kLowerPanel, {0, 0}, kLowerStart);
    panel->runAction(engine::MoveTo::create(kSlideSeconds, kLowerEnd));
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    // Builds one toggle from its table entry and puts it in the local menu. The lambda captures
    // that menu by reference, so it must not be kept beyond this method. The returned Ref is
    // stored in a member, through which the index is set later.
    const auto add = [&](const Toggle& t) {
        // Each state passes one frame twice, so its normal and pressed looks are the same.
        engine::ToggleButton* toggle = engine::ToggleButton::create(
            {engine::ImageButton::createWithFrames(t.off, t.off), engine::ImageButton::createWithFrames(t.on, t.on)},
            engine::MemberCall(this, t.handler));
        toggle->setAnchorPoint({0, 0});
        toggle->setPosition(t.corner);
        menu->addItem(toggle);
        return engine::Ref<engine::ToggleButton>(toggle);
    };
    easy_ = add(kEasy);
    normal_ = add(kNormal);
    hard_ = add(kHard);
    music_ = add(kMusic);
    sound_ = add(kSound);
    panel->addChild(menu);
    addChild(panel);

    // Both flags mean "off": true selects state 1. A new flag with the opposite sense would need
    // its value inverted here.
    music_->setSelectedIndex(stateOf(MOUNT_MUSIC));
    sound_->setSelectedIndex(stateOf(MOUNT_SOUND));
    // A GameDifficulty of 1 gives the indices 0, 1 and 0. A value outside 0 to 2 would leave all
    // three toggles unmarked.
    easy_->setSelectedIndex(stateOf(GameDifficulty == kEasyDifficulty));
    normal_->setSelectedIndex(stateOf(GameDifficulty == kNormalDifficulty));
    hard_->setSelectedIndex(stateOf(GameDifficulty == kHardDifficulty));
}

// Handlers -----------------------------------------------------------------------------------------

void MenuMountLayer::onBack(engine::Node*)
{
    // The menu that opened this screen removed itself, so a new one is created; it joins the scene
    // before this layer leaves.
    engine::Engine::shared().runningScene()->addChild(MenuLayer::create());
    removeFromParent(true);
}

void MenuMountLayer::onEasy(engine::Node*)
{
    chooseDifficulty(kEasyDifficulty);
}

void MenuMountLayer::onNore(engine::Node*)
{
    chooseDifficulty(kNormalDifficulty);
}

void MenuMountLayer::onHard(engine::Node*)
{
    chooseDifficulty(kHardDifficulty);
}

// Exactly one difficulty toggle ends in state 1, the tapped one included when it was chosen already.
void MenuMountLayer::chooseDifficulty(int difficulty)
{
    creatSound(kCueButton);
    // The indices are set outright, not flipped, so the result does not depend on what the tap did
    // to the toggle. Tapping normal gives 0, 1 and 0 whatever was chosen before.
    easy_->setSelectedIndex(stateOf(difficulty == kEasyDifficulty));
    normal_->setSelectedIndex(stateOf(difficulty == kNormalDifficulty));
    hard_->setSelectedIndex(stateOf(difficulty == kHardDifficulty));
    // Assigned before the save, so that the new choice is the one stored.
    GameDifficulty = difficulty;
    saveData();
}

void MenuMountLayer::onMusic(engine::Node*)
{
    creatSound(kCueButton);
    // The flag still holds the setting from before the tap: false means music was on and has to
    // stop, true means it was off and has to start. Flipping it first would swap the two branches.
    if (!MOUNT_MUSIC)
        engine::Engine::shared().audio().stop(true);
    else
        creatMusic(0);
    MOUNT_MUSIC = !MOUNT_MUSIC;
}

// The click plays under the old setting: turning the sound on is silent, turning it off is heard.
void MenuMountLayer::onSound(engine::Node*)
{
    creatSound(kCueButton);
    // Only the flag changes here. Neither switch handler sets an index, so the picture relies on
    // the toggle moving itself when tapped.
    MOUNT_SOUND = !MOUNT_SOUND;
}
