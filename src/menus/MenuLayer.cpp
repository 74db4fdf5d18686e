/*
 * Puts up the main menu from a table of six buttons plus a separate prize-wheel button, and routes
 * each press to another screen, a layer on top or a command to the host. The constructor loads the
 * atlas and arms the hole countdown before build looks up the pictures. When the entry transition
 * ends, a timer draws the bullet holes and then stops itself. Global's menuLayer slot lets the
 * functions at the end find the live menu without being handed it.
 */
#include "menus/MenuLayer.h"

#include "app/HostBridge.h"
#include "app/LanguageVariant.h"
#include "app/ScreenKit.h"
#include "app/Screens.h"
#include "engine/Engine.h"
#include "engine/actions/Action.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Settings.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/ExitLayer.h"
#include "menus/MenuHelpLayer.h"
#include "menus/MenuMountLayer.h"
#include "state/DailySpin.h"
#include "state/GameState.h"
#include "state/Global.h"
#include "state/Sound.h"

#include <array>

namespace {

const char* const kMenuAtlas = "menu_button.plist";
const char* const kBackground = "menu_bg.jpg";

// The six main buttons, in the order they are added; each is placed by its lower-left corner.
struct MainButton {
    const char* normal;
    const char* pressed;
    bool localized;               // image files with a "_y" form; the atlas frames come translated
    engine::Point corner;
    // A plain member pointer, so the table can be constant; buildMainButtons binds it to the layer
    // being built.
    void (MenuLayer::*handler)(engine::Node*);
    kit::Click click;
};
// The rows only feed buildMainButtons, which knows the quit button by its handler and not by its
// place, so rows can be reordered without losing quitButton_.
const std::array<MainButton, 6> kMainButtons {{
    {"m_play.png", "m_play_1.png", false, {610, 260}, &MenuLayer::onPlay, kit::Click::Cue51},
    {"m_mount.png", "m_mount_1.png", false, {580, 150}, &MenuLayer::onMount, kit::Click::Cue51},
    {"m_help.png", "m_help_1.png", false, {595, 205}, &MenuLayer::onHelp, kit::Click::Cue51},
    {"m_exit.png", "m_exit_1.png", false, {565, 95}, &MenuLayer::onQuit, kit::Click::Cue51},
    {"more-game1.png", "more-game2.png", true, {45, 205}, &MenuLayer::onMorey, kit::Click::Silent},
    {"rate1.png", "rate2.png", true, {65, 150}, &MenuLayer::onRatey, kit::Click::Silent},
}};

// The prize-wheel button and its two decorations, placed in the button's own space.
const engine::Point kWheelMenuPoint {60, 60};
const char* const kWheelButton = "choujiang/coujiangmenu.png";
const char* const kWheelSpinner = "choujiang/coujiangmenu1.png";
const char* const kWheelBadge = "choujiang/coujiangmenu2.png";
const engine::Point kWheelDecorationPoint {38, 38};

// The entry decoration: one hole every 0.1 s, taken from the end of the table to its start.
constexpr int kHoleCountdownStart = 6;
constexpr float kHoleInterval = 0.1f;
const std::array<engine::Point, 5> kHolePoints {{{130, 355}, {290, 380}, {400, 400}, {520, 350}, {660, 385}}};
// holeStep uses the countdown less one as its index, so a start value that does not match the
// table would skip points or read past its end.
static_assert(kHoleCountdownStart == static_cast<int>(kHolePoints.size()) + 1, "one hole per step until the table ends");

// The settings-store key the prize wheel keeps: 0 while today's free spin is unused.
const char* const kContinueKey = "continue";

constexpr int kQuitDialogZ = 99;

// One round takes 0.6 + 0.6 + 0.01 + 0.6 = 1.81 s. The 0.01 s step serves as a jump back to angle
// 0 before the last turn.
engine::Action* spinForever()
{
    using engine::RotateTo;
    return engine::Repeat::forever(engine::Sequence::create({RotateTo::create(0.6, 360), RotateTo::create(0.6, 720),
                                                             RotateTo::create(0.01, 0), RotateTo::create(0.6, -720)}));
}

// A full pulse lasts 1.32 s. The targets are absolute scales, so the first round starts from the
// badge's own scale and later ones swing between 1.45 and 0.88.
engine::Action* pulseForever()
{
    using engine::ScaleTo;
    return engine::Repeat::forever(engine::Sequence::create({ScaleTo::create(0.66, 0.88f), ScaleTo::create(0.66, 1.45f)}));
}

} // namespace

MenuLayer* MenuLayer::create()
{
    MenuLayer* layer = engine::makeAutoreleased<MenuLayer>();
    layer->build();
    return layer;
}

MenuLayer::MenuLayer()
{
    Global::instance()->menuLayer = this;
    // Must come before build: the first four main buttons take their pictures from this atlas by
    // frame name.
    engine::FrameCache::shared().addAtlas(localizedName(kMenuAtlas));
    // The member has no initial value in the class, so it has to be set here before
    // onEnterTransitionDidFinish tests it.
    holeCountdown_ = kHoleCountdownStart;
    firstOpen = true;
}

MenuLayer::~MenuLayer()
{
    Global::release(Global::instance()->menuLayer, this);
}

void MenuLayer::build()
{
    buildBackground();
    buildMainButtons();
    buildPrizeWheelButton();
    setTouchEnabled(true);
}

void MenuLayer::buildBackground()
{
    engine::Sprite* background = engine::Sprite::create(localizedName(kBackground));
    // With the anchor in the lower-left corner, position (0, 0) lines the picture up with the
    // layer's origin.
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    addChild(background);
}

void MenuLayer::buildMainButtons()
{
    mainButtons_ = engine::Menu::create();
    // The menu stays at the origin so that the corners in the table are also positions in the
    // layer.
    mainButtons_->setPosition(0, 0);
    for (const MainButton& b : kMainButtons) {
        // Only the image files go through localizedName; the atlas frames keep one name in every
        // language, because the constructor has already chosen the atlas.
        const std::string normal = b.localized ? localizedName(b.normal) : b.normal;
        const std::string pressed = b.localized ? localizedName(b.pressed) : b.pressed;
        engine::ImageButton* item = kit::button(normal, pressed, engine::MemberCall(this, b.handler), b.click);
        item->setAnchorPoint({0, 0});
        item->setPosition(b.corner);
        mainButtons_->addItem(item);
        // quitButton_ does not own the item. It stays valid because mainButtons_ holds the menu,
        // and the menu its items, for as long as the layer lives.
        if (b.handler == &MenuLayer::onQuit)
            quitButton_ = item;
    }
    addChild(mainButtons_.get());
}

void MenuLayer::buildPrizeWheelButton()
{
    // Silent: onChouJiang plays its own click, since the play button's wheel road runs it too.
    engine::ImageButton* wheel =
        kit::button(kWheelButton, kWheelButton, engine::MemberCall(this, &MenuLayer::onChouJiang), kit::Click::Silent);
    // The button is at its menu's origin, so kWheelMenuPoint alone decides where it appears in the
    // layer.
    wheel->setPosition(0, 0);

    engine::Sprite* spinner = engine::Sprite::create(kWheelSpinner);
    spinner->setPosition(kWheelDecorationPoint);
    spinner->runAction(spinForever());
    wheel->addChild(spinner);

    engine::Sprite* badge = engine::Sprite::create(localizedName(kWheelBadge));
    badge->setPosition(kWheelDecorationPoint);
    badge->runAction(pulseForever());
    wheel->addChild(badge);

    // A menu of its own keeps this button out of mainButtons_, so it still shows when onQuit hides
    // the other six.
    engine::Menu* menu = engine::Menu::create({wheel});
    menu->setPosition(kWheelMenuPoint);
    addChild(menu);
}

// Handlers -----------------------------------------------------------------------------------------

void MenuLayer::onPlay(engine::Node* sender)
{
    // Runs before the key is read, so that any change it makes to the key already counts for this
    // press.
    checkDailySpin();
    continue_ = engine::Settings::shared().getInt(kContinueKey, 0);
    // A missing key reads as 0 and so opens the wheel. The wheel is added over this menu, whereas
    // the preparation screen replaces the whole scene.
    if (continue_ != 0)
        engine::Engine::shared().replaceScene(screens::preparationScene());
    else
        onChouJiang(sender);
    setSMS(kHostPlay);
}

void MenuLayer::onMount(engine::Node*)
{
    engine::Engine::shared().runningScene()->addChild(MenuMountLayer::create());
    // Kept as the last statement: removal can drop the last reference to this layer, so no member
    // may be used after it. The new screen is added to the scene and not to this layer, or it
    // would go too.
    removeFromParent(true);
}

void MenuLayer::onHelp(engine::Node*)
{
    engine::Engine::shared().runningScene()->addChild(MenuHelpLayer::create());
    removeFromParent(true);
}

void MenuLayer::onQuit(engine::Node*)
{
    // showMainButtons undoes this when the dialog is answered with no; nothing else here brings
    // the buttons back.
    mainButtons_->setVisible(false);
    addChild(ExitLayer::create(), kQuitDialogZ);
    setSMS(kHostQuit);
    setSMS(kHostQuitAsked);
}

void MenuLayer::onMorey(engine::Node*)
{
    setSMS(kHostMoreGames);
}

void MenuLayer::onRatey(engine::Node*)
{
    setSMS(kHostRate);
}

void MenuLayer::onChouJiang(engine::Node*)
{
    creatSound(kCueButton);
    addChild(screens::prizeWheelLayer());
}

void MenuLayer::showMainButtons()
{
    mainButtons_->setVisible(true);
}

// Entry, touches and the hole step -----------------------------------------------------------------

void MenuLayer::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    // At 1 the decoration is over, so a later entry of the same layer draws no second set, while
    // one cut short goes on from where it stopped.
    if (holeCountdown_ > 1)
        schedule(&MenuLayer::holeStep, kHoleInterval);
}

void MenuLayer::holeStep(float)
{
    // The count drops before it is used: the first step goes from 6 to 5 and draws kHolePoints[4]
    // at (660, 385), and the fifth reaches 1 and draws kHolePoints[0] at (130, 355), about half a
    // second after the entry.
    --holeCountdown_;
    if (holeCountdown_ >= 1)
        addChild(screens::effect(screens::effect_type::kBulletHole, kHolePoints[holeCountdown_ - 1], 0));
    // The fifth hole ends the decoration; the timer does not count on for the layer's life.
    if (holeCountdown_ <= 1)
        unschedule(&MenuLayer::holeStep);
}

void MenuLayer::touchesBegan(const std::vector<engine::Touch>& touches)
{
    // Only the first touch of a batch leaves a hole, and an empty batch is ignored because front()
    // needs an element.
    if (!touches.empty())
        addChild(screens::effect(screens::effect_type::kBulletHole, touches.front().location, 0));
}

// The front end's roads ----------------------------------------------------------------------------

namespace screens {

engine::Scene* mainMenuScene()
{
    return kit::sceneWith<MenuLayer>();
}

engine::Layer* mainMenuLayer()
{
    return MenuLayer::create();
}

std::optional<engine::Point> menuBackTouch()
{
    // With no menu in the slot the result is empty, so callers must be ready for no point at all.
    const MenuLayer* menu = Global::instance()->menuLayer;
    return menu ? kit::centreWhileShowing(menu->quitButton()) : std::nullopt;
}

} // namespace screens
