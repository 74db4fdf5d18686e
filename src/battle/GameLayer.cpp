/*
 * Runs the level's on-screen figures and its pause, revive and loss flow. The constructor sets the
 * health and clock first, because the labels it then builds show them, and last starts a per-frame
 * update and a one-second tick. Damage only lowers a number here; the next update draws the bar,
 * notices a loss and halts the battle. Pausing, resuming, halting and reviving go through
 * setBattle, which keeps the engine, the two layers below and the HUD's buttons in step. Gold,
 * kits, rounds and the current gun are shared globals, and the number labels are found again by
 * tag.
 */
#include "battle/GameLayer.h"

#include "app/HostBridge.h"
#include "app/LanguageVariant.h"
#include "app/SceneChange.h"
#include "app/ScreenKit.h"
#include "app/Screens.h"
#include "battle/BattleLinks.h"
#include "battle/FireLayer.h"
#include "battle/GameOverLayer.h"
#include "battle/ScreenLayer.h"
#include "battle/TX.h"
#include "engine/Engine.h"
#include "engine/actions/Action.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "state/GameState.h"
#include "state/LevelTable.h"
#include "state/NumberLabel.h"
#include "state/SaveData.h"
#include "state/ShopTables.h"

#include <algorithm>
#include <array>

namespace {

// Health is a fraction, so 1 is full and the bar's width is a plain multiple of it.
constexpr float kFullHealth = 1.0f;
// Seconds between two gameTime calls; each call takes 1 off timeLeft_, so the two must agree for
// the clock to count seconds.
constexpr float kClockTick = 1.0f;

// The health bar: the left part of "role_hp.png", 57 points wide at full health.
constexpr float kHealthBarWidth = 57;
constexpr float kHealthBarHeight = 12;

struct Picture {
    const char* frame;
    engine::Point anchor;
    engine::Point place;
};
constexpr Picture kHealthFrame {"ui_hp.png", {0, 1}, {90, 475}};
constexpr Picture kClockFrame {"ui_time.png", {0, 1}, {270, 400}};
constexpr Picture kKillFrame {"ui_score.png", {0, 1}, {435, 400}};
constexpr Picture kHealthBar {"role_hp.png", {0, 0}, {145, 445}};
constexpr int kHealthBarZ = 1;

// The tag is how later changes reach the label: setNumTag and childByTag look it up by this
// number, and no pointer is kept.
struct Label {
    int tag;
    float scale;
    engine::Point place;
};
constexpr Label kClockLabel {kTagLevelSeconds, 0.8f, {340, 395}};
constexpr Label kKillLabel {kTagLevelKills, 0.8f, {510, 395}};
constexpr Label kRoundsLabel {kTagLevelRounds, 0.8f, {640, 395}};
constexpr Label kKitsLabel {kTagLevelKits, 0.6f, {780, 385}};
// The level's total of enemies, "/ 14", follows the kill count on its line, centred on it.
constexpr float kKillTotalScale = 0.6f;
constexpr float kKillTotalGap = 6;

struct Button {
    const char* normal;
    const char* pressed;
    engine::Point anchor;
    engine::Point place;
};
constexpr Button kPauseButton {"pause_menu.png", "pause_menu_1.png", {0, 1}, {5, 475}};
constexpr Button kKitButton {"g_hp.png", "g_hp_1.png", {1, 1}, {795, 400}};
constexpr Button kRoundsButton {"ui_zd.png", "ui_zd.png", {0, 1}, {600, 400}};

// The pause panel.
constexpr int kPausePanelZ = 90;
constexpr Picture kPauseBoard {"pause_bg.png", {0.5f, 0.5f}, engine::kDesignCentre};
constexpr int kPauseBoardZ = 9;
constexpr int kPauseMenuZ = 10;
constexpr Button kResumeButton {"pause_play.png", "pause_play_1.png", {0.5f, 0.5f}, {400, 280}};
constexpr Button kLeaveButton {"pause_back.png", "pause_back_1.png", {0.5f, 0.5f}, {400, 200}};

// The revive panel; the revive button pulses between full and 0.9 size, 0.5 s each way.
constexpr Picture kReviveBoard {"fh_bg.png", {0.5f, 0.5f}, engine::kDesignCentre};
// Above the pause panel's 90, as both panels are children of the HUD.
constexpr int kRevivePanelZ = 100;
constexpr Button kReviveButton {"fh_ok.png", "fh_ok.png", {0.5f, 0}, {205, 20}};
constexpr Button kGiveUpButton {"fh_exit.png", "fh_exit.png", {1, 1}, {400, 222}};
constexpr double kPulseSeconds = 0.5;
constexpr float kPulseScale = 0.9f;
// What ran out, on a plate under the panel (in the panel's space: its bottom edge is y 0).
constexpr std::array<const char*, 2> kReviveCauses {"caption/revive_health.png", "caption/revive_time.png"};
constexpr float kCauseY = -30;

constexpr int kReviveGold = 1500;
// Seconds the no-gold tip stays readable before the level is lost.
constexpr float kLossDelay = 2.0f;
constexpr engine::Point kReviveTipPlace {400, 100};
// The tip is a child of the HUD and not of the revive panel, so it needs a z above the panel's 100
// to be seen.
constexpr int kReviveTipZ = 1000;
constexpr engine::Point kRoundsBoughtPlace {600, 430};
constexpr int kRoundsBoughtZ = 600;

// Worked out afresh at each call; the constructor and a revive both start the clock from it.
int fullClock()
{
    return levelClock(battleLevel(), GameDifficulty);
}

engine::Sprite* picture(const Picture& p)
{
    engine::Sprite* sprite = engine::Sprite::createWithFrameName(p.frame);
    sprite->setAnchorPoint(p.anchor);
    sprite->setPosition(p.place);
    return sprite;
}

template <class T>
engine::ImageButton* button(const Button& b, T* target, void (T::*handler)(engine::Node*), kit::Click click)
{
    engine::ImageButton* item = kit::button(b.normal, b.pressed, engine::MemberCall(target, handler), click);
    item->setAnchorPoint(b.anchor);
    item->setPosition(b.place);
    return item;
}

void label(engine::Node* layer, const Label& l, int value)
{
    drawNum(layer, value, l.scale, l.place, l.tag);
}

// Returns a reference into gun_zd, so a purchase writes straight into the shared count. The index
// is not checked: GameGun_Index must name an existing gun.
int& currentRounds()
{
    return gun_zd[static_cast<std::size_t>(GameGun_Index)];
}

} // namespace

GameLayer* GameLayer::create()
{
    return engine::makeAutoreleased<GameLayer>();
}

engine::Scene* GameLayer::levelScene()
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(ScreenLayer::create());
    scene->addChild(FireLayer::create());
    scene->addChild(GameLayer::create());
    return scene;
}

engine::Scene* screens::levelScene()
{
    return GameLayer::levelScene();
}

// Empty when there is no HUD or it is not on the running scene, so a level that has been built but
// is not showing claims no back key.
std::optional<engine::Point> screens::levelBackTouch()
{
    const GameLayer* hud = Global::instance()->gameLayer;
    return hud && hud->isRunning() ? hud->backTouch() : std::nullopt;
}

GameLayer::GameLayer()
{
    Global::instance()->gameLayer = this;
    playerHp_ = kFullHealth;
    timeLeft_ = fullClock();
    buildFrames();
    buildLabels();
    buildButtons();
    buildPausePanel();
    buildRevivePanel();
    scheduleUpdate();
    schedule(&GameLayer::gameTime, kClockTick);
}

GameLayer::~GameLayer()
{
    Global::release(Global::instance()->gameLayer, this);
}

void GameLayer::buildFrames()
{
    addChild(picture(kHealthFrame));
    addChild(picture(kClockFrame));
    addChild(picture(kKillFrame));
    hpBar_ = picture(kHealthBar);
    addChild(hpBar_, kHealthBarZ);
    showHealth(kFullHealth);
}

// The kill count has to be added before placeKillTotal runs, since the total takes its place from
// the count's size and position.
void GameLayer::buildLabels()
{
    label(this, kClockLabel, timeLeft_);
    label(this, kKillLabel, killCount_);
    engine::BitmapLabel* total =
        engine::BitmapLabel::create("/ " + std::to_string(levelEnemies(battleLevel())), kNumberFont);
    total->setAnchorPoint({0, 0.5f});
    total->setScale(kKillTotalScale);
    addChild(total, kNumberLabelZ, kTagLevelKillTotal);
    placeKillTotal();
    label(this, kRoundsLabel, currentRounds());
    label(this, kKitsLabel, GameHpNum);
}

void GameLayer::buildButtons()
{
    pauseButton_ = button(kPauseButton, this, &GameLayer::onPause, kit::Click::Cue51);
    hudMenu_ = engine::Menu::create({
        pauseButton_,
        button(kKitButton, this, &GameLayer::onHp, kit::Click::Cue51),
        button(kRoundsButton, this, &GameLayer::onAddZD, kit::Click::Cue551),
    });
    // With the menu at the origin, the buttons' places are the layer's own coordinates.
    hudMenu_->setPosition(0, 0);
    addChild(hudMenu_);
}

void GameLayer::buildPausePanel()
{
    pausePanel_ = engine::Node::create();
    pausePanel_->setPosition(0, 0);
    kit::addVeil(pausePanel_);
    pausePanel_->addChild(picture(kPauseBoard), kPauseBoardZ);
    resumeButton_ = button(kResumeButton, this, &GameLayer::onPlay, kit::Click::Cue51);
    engine::Menu* menu = engine::Menu::create({
        resumeButton_,
        button(kLeaveButton, this, &GameLayer::onBack, kit::Click::Cue51),
    });
    menu->setPosition(0, 0);
    pausePanel_->addChild(menu, kPauseMenuZ);
    pausePanel_->setVisible(false);
    addChild(pausePanel_, kPausePanelZ);
}

// The board sprite is itself the panel, so the places of its captions and buttons are measured
// from the board's lower-left corner, not the screen's.
void GameLayer::buildRevivePanel()
{
    revivePanel_ = picture(kReviveBoard);
    kit::addVeil(revivePanel_);
    // The order is fixed by update: index 0 is the health caption, index 1 the clock caption.
    for (std::size_t i = 0; i < kReviveCauses.size(); ++i) {
        reviveCauses_[i] = engine::Sprite::create(localizedName(kReviveCauses[i]));
        reviveCauses_[i]->setPosition(revivePanel_->contentSize().width / 2, kCauseY);
        revivePanel_->addChild(reviveCauses_[i]);
    }
    engine::ImageButton* revive = button(kReviveButton, this, &GameLayer::onSim, kit::Click::Cue51);
    revive->runAction(engine::Repeat::forever(engine::Sequence::create({
        engine::ScaleTo::create(kPulseSeconds, kPulseScale),
        engine::ScaleTo::create(kPulseSeconds, 1.0f),
    })));
    engine::Menu* menu = engine::Menu::create({revive, button(kGiveUpButton, this, &GameLayer::onSimExit, kit::Click::Cue51)});
    menu->setPosition(0, 0);
    revivePanel_->addChild(menu);
    revivePanel_->setVisible(false);
    addChild(revivePanel_, kRevivePanelZ);
}

// Crops the picture from the right; the bar's anchor is its lower-left corner, so the left end
// stays put. Health 0.5 shows 57 * 0.5 = 28.5 points. A negative value would give a negative
// width, so update clamps it first.
void GameLayer::showHealth(float health)
{
    hpBar_->setPictureRect({0, 0, kHealthBarWidth * health, kHealthBarHeight});
}

// Capped at full: 0.9 plus 0.25 gives 1. The bar is not redrawn here; the next update does it.
void GameLayer::heal(float amount)
{
    playerHp_ = std::min(kFullHealth, playerHp_ + amount);
}

// The total is placed again because the count widens when it gains a digit, as from 9 to 10.
void GameLayer::addKill()
{
    ++killCount_;
    setNumTag(this, killCount_, kKillLabel.tag);
    placeKillTotal();
}

// Treats the count's position as its top-left corner. A count at {510, 395}, 40 by 50 at scale
// 0.8, puts the total's left edge at 510 + 32 + 6 = 548 and its middle at 395 - 20 = 375. Does
// nothing until both labels exist.
void GameLayer::placeKillTotal()
{
    const engine::Node* count = childByTag(kKillLabel.tag);
    engine::Node* total = childByTag(kTagLevelKillTotal);
    if (count == nullptr || total == nullptr)
        return;
    const engine::Size size = count->contentSize();
    total->setPosition(count->position().x + size.width * count->scale() + kKillTotalGap,
                       count->position().y - size.height * count->scale() / 2);
}

void GameLayer::showRounds()
{
    setNumTag(this, currentRounds(), kRoundsLabel.tag);
}

void GameLayer::onPause(engine::Node*)
{
    setBattle(BattleState::Paused);
    pausePanel_->setVisible(true);
    setSMS(kHostPause);
}

// The kit label is left to update, which rewrites it from GameHpNum.
void GameLayer::onHp(engine::Node*)
{
    if (GameHpNum <= 0)
        return;
    playerHp_ = kFullHealth;
    --GameHpNum;
    ++EveryDay[kDailyCounts][kDailyKitsUsed];
    showHealth(kFullHealth);
}

// A refused payment ends the purchase before any rounds are added. The save comes last so that it
// includes the new rounds.
void GameLayer::onAddZD(engine::Node*)
{
    if (!kit::spendGold(ammunitionPrice(GameGun_Index), this))
        return;
    addCount(currentRounds(), kRoundsPerPurchaseInLevel);
    showRounds();
    addChild(TX::creatTx(screens::effect_type::kRoundsBought, kRoundsBoughtPlace, static_cast<float>(GameGun_Index)), kRoundsBoughtZ);
    saveData();
}

void GameLayer::onPlay(engine::Node*)
{
    pausePanel_->setVisible(false);
    setBattle(BattleState::Running);
}

// The pause panel has to be tested first: battlePaused_ stays false while it shows, so the second
// test alone would answer with the pause button.
std::optional<engine::Point> GameLayer::backTouch() const
{
    if (pausePanel_->isVisible())
        return kit::centreWhileShowing(resumeButton_);
    return battlePaused_ ? std::nullopt : kit::centreWhileShowing(pauseButton_);
}

void GameLayer::onBack(engine::Node*)
{
    // This button is pressed with the engine paused by onPause; it must run again for the next
    // screen to move.
    engine::Engine::shared().resume();
    screenCreatID(screens::preparationScene());
}

void GameLayer::onSim(engine::Node*)
{
    // Exactly 1500 gold is enough and leaves 0. With less, the revive panel stays up behind the
    // tip until the delayed returnOver.
    if (GameMoney < kReviveGold) {
        addChild(TX::creatTx(screens::effect_type::kNoGold, kReviveTipPlace, static_cast<float>(GameGun_Index)), kReviveTipZ);
        scheduleOnce(&GameLayer::returnOver, kLossDelay);
        return;
    }
    GameMoney -= kReviveGold;
    simFuHuo();
    saveData();
}

void GameLayer::onSimExit(engine::Node*)
{
    returnOver(0);
}

// Health and clock must both be refilled before the next update, which would otherwise find one
// still at zero and halt the battle again.
void GameLayer::simFuHuo()
{
    playGame();
    revivePanel_->setVisible(false);
    playerHp_ = kFullHealth;
    timeLeft_ = fullClock();
    setNumTag(this, timeLeft_, kClockLabel.tag);
}

void GameLayer::returnOver(float)
{
    revivePanel_->setVisible(false);
    endBattle(GameOverLayer::create());
}

void GameLayer::PauseGame()
{
    setBattle(BattleState::Halted);
}

void GameLayer::playGame()
{
    setBattle(BattleState::Running);
}

// Paused stops the whole engine. Halted keeps it running and pauses only the battlefield and the
// fire control, because the revive button's pulse, the no-gold delay and the HUD's own update
// still need time to pass. Either layer may be absent, so each is looked up and tested at every
// call.
void GameLayer::setBattle(BattleState state)
{
    const bool halted = state == BattleState::Halted;
    if (state == BattleState::Paused)
        engine::Engine::shared().pause();
    else
        engine::Engine::shared().resume();
    if (ScreenLayer* screen = liveScreenLayer()) {
        if (halted)
            screen->pauseBattle();
        else
            screen->resumeBattle();
        // The battlefield takes touches only in Running, though Paused does not halt it as a
        // layer.
        screen->setTouchEnabled(state == BattleState::Running);
    }
    if (FireLayer* fire = liveFireLayer()) {
        if (halted)
            fire->pause();
        else
            fire->resume();
        fire->setTouchEnabled(!halted);
        fire->repairMenu()->setTouchEnabled(!halted);
    }
    hudMenu_->setTouchEnabled(!halted);
    // True in Halted alone; isBattlePaused therefore answers false while the player's pause panel
    // is open.
    battlePaused_ = halted;
}

// Polls for a loss instead of being told of one. The HUD is not paused by Halted, so the part
// after the early return repeats each frame until a revive refills the values or the layer goes.
void GameLayer::update(float)
{
    if (!battlePaused_)
        setNumTag(this, GameHpNum, kKitsLabel.tag);
    if (playerHp_ > 0 && timeLeft_ > 0) {
        showHealth(playerHp_);
        return;
    }
    // Down or out of time: the bar shows what is left, empty when the player is down.
    showHealth(std::max(0.0f, playerHp_));
    PauseGame();
    // Exactly one caption shows, and health wins when both ran out: health -0.1 with the clock at
    // 0 shows the health caption.
    reviveCauses_[0]->setVisible(playerHp_ <= 0);
    reviveCauses_[1]->setVisible(playerHp_ > 0);
    revivePanel_->setVisible(true);
}

void GameLayer::gameTime(float)
{
    // The tick goes on behind the revive panel, so the clock is held at 0 and can't turn negative.
    timeLeft_ = std::max(0, timeLeft_ - 1);
    setNumTag(this, timeLeft_, kClockLabel.tag);
}
