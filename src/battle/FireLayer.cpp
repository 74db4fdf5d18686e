/*
 * Runs the scope view: crosshair, breath gauge, clip, repair button and the shot itself. A press
 * of the fire button goes from bt_FireDown() through spendRound() to hitEnemies(), which books
 * kills and medals. Firing locks the trigger through shotState_; it opens again when that has
 * become kShellLanded and update() turns it into kShotReady. update() also steps recoil, breath
 * and combo and refills the clip, whether the scope shows or not. Rounds and wear live in the
 * shared tables gun_zd and gun_mosun, indexed by GameGun_Index.
 */
#include "battle/FireLayer.h"

#include "app/ScreenKit.h"
#include "app/Screens.h"
#include "battle/BattleLinks.h"
#include "battle/Enemy.h"
#include "battle/GameLayer.h"
#include "battle/KillingLight.h"
#include "battle/ScreenLayer.h"
#include "battle/TX.h"
#include "engine/Engine.h"
#include "engine/actions/Action.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/ImageBatch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/Sprite.h"
#include "state/GameState.h"
#include "state/NumberLabel.h"
#include "state/RandomRange.h"
#include "state/SaveData.h"
#include "state/Sound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The crosshair: "crmar_<gun>_0.png", "crmar_<gun>_1.png" while the breath is held.
constexpr int kScopeZ = 9;
constexpr float kScopeRestScale = 1.0f;
constexpr float kScopeBuildScale = 1.01f;
constexpr float kScopeRecoilScale = 1.05f;
// Counted down before use, so one shot shakes the view for 14 updates and the 15th brings it to
// rest.
constexpr int kRecoilFrames = 15;

// The breath gauge: the part of "huxi_h.png" below the breath used.
const char* const kGaugeFile = "huxi_h.png";
constexpr int kGaugeZ = 10;
constexpr int kGaugeBarZ = 11;
constexpr float kGaugeWidth = 152;
constexpr float kBreathMax = 150;
constexpr float kBreathRecovery = 0.4f;    // a frame, while free
// A gun at wear 1.0 uses 0.7 - 0.3 = 0.4 a frame and fills the gauge in about 375 frames; at wear
// 0 it uses 0.7 and takes about 215.
constexpr float kBreathUse = 0.7f;         // a frame, while held, less kBreathUseByWear × wear
constexpr float kBreathUseByWear = 0.3f;

// The repair button, shown while the gun is worn below kRepairShown.
const char* const kRepairFrame = "ui_xf.png";
constexpr engine::Point kRepairPlace {55, 240};
constexpr float kRepairScale = 0.85f;
constexpr int kRepairMenuZ = 1000;
constexpr float kRepairShown = 0.9f;
constexpr float kRepairGoldPerGun = 200;   // × (gun + 1) × (1 - wear)

// The clip: five rounds, each shown by a cartridge marker (effect 2) tagged 50 + i.
constexpr int kClipSize = 5;
constexpr int kCartridgeTag = 50;
constexpr int kCartridgeZ = 20;
struct CartridgePlace {
    engine::Point point;
    float scale;
};
constexpr std::array<CartridgePlace, kClipSize> kCartridges {{
    {{620, 60}, 1.0f}, {{635, 46}, 0.65f}, {{640, 32}, 0.65f}, {{645, 18}, 0.65f}, {{650, 4}, 0.65f},
}};

// The tracer: a yellow streak from the lower-right corner to the crosshair.
const char* const kTracerFile = "ball.png";
constexpr engine::Color3B kTracerColour {255, 255, 0};
constexpr float kTracerFade = 0.1f;
constexpr float kTracerSegment = 3;
constexpr float kTracerWidth = 3;
constexpr engine::Point kTracerStart {800, 0};
// Measured from the holder at kTracerStart: (800, 0) plus (-400, 240) ends at (400, 240), the
// crosshair.
constexpr engine::Point kTracerTravel {-400, 240};
constexpr double kTracerSeconds = 0.1;

constexpr float kWearPerShot = 0.01f;
constexpr engine::Point kShellStart {640, 70};
constexpr float kShellValue = 0.3f;

constexpr float kImpactValue = 0.2f;
constexpr engine::Point kKillCaptionPlace {690, 370};
constexpr engine::Point kMedalPlace {400, 330};
// Kill captions and medal pop-ups cover the HUD: above its number labels, under its panels.
constexpr int kHudCaptionZ = kNumberLabelZ + 1;
constexpr engine::Point kNoRoundsPlace {400, 140};
constexpr engine::Point kRoundsTipPlace {650, 380};
constexpr int kTipZ = 600;
constexpr int kTipTag = 600;

// Damage by zone: the head takes 15, a body zone 1-4 by gun.
constexpr int kHeadDamage = 15;
// Indexed by GameGun_Index, so a soldier with 2 hit points survives one body hit from gun 0 but
// not one from gun 1.
constexpr std::array<int, kGunCount> kBodyDamageByGun {1, 2, 3, 4};

constexpr int kComboFrames = 210;

// Medals: when a kill moves its counter onto the threshold, CJ_xunzhang becomes the medal.
struct Medal {
    KillKind counter;
    int threshold;
    int medal;
};
constexpr std::array<Medal, 5> kMedals {{
    {KillKind::Body, 10, 1}, {KillKind::Head, 30, 2}, {KillKind::Body, 80, 3},
    {KillKind::Head, 80, 4}, {KillKind::Body, 300, 5},
}};

// The panorama's size at the scope zoom, for the aim point in panorama coordinates.
constexpr float kScopeWidth = 3400, kScopeHeight = 2040;
constexpr float kPanoramaWidth = 1000, kPanoramaHeight = 600;

std::string scopeFrame(bool held)
{
    char name[32];
    std::snprintf(name, sizeof name, "crmar_%d_%d.png", GameGun_Index, held ? 1 : 0);
    return name;
}

// Returns a reference into gun_mosun, so assigning to the result changes the stored wear of the
// gun in use.
float& currentWear()
{
    return gun_mosun[static_cast<std::size_t>(GameGun_Index)];
}

} // namespace

FireLayer* FireLayer::create()
{
    return engine::makeAutoreleased<FireLayer>();
}

// The layer starts hidden but is already scheduled, so the gauge, the combo timer and the clip are
// stepped before the scope is first raised.
FireLayer::FireLayer()
{
    Global::instance()->fireLayer = this;
    buildScope();
    buildBreathGauge();
    buildRepairButton();
    scheduleUpdate();
    setVisible(false);
}

FireLayer::~FireLayer()
{
    Global::release(Global::instance()->fireLayer, this);
}

void FireLayer::buildScope()
{
    scopeSprite_ = engine::Sprite::createWithFrameName(scopeFrame(false));
    scopeSprite_->setPosition(engine::kDesignCentre);
    scopeSprite_->setScale(kScopeBuildScale);
    addChild(scopeSprite_, kScopeZ);
}

void FireLayer::buildBreathGauge()
{
    // The bar is cut from the batch's own texture. Anchored at its lower-left corner, it keeps its
    // bottom edge in place as stepBreath() shortens it.
    engine::ImageBatch* batch = engine::ImageBatch::create(kGaugeFile);
    addChild(batch, kGaugeZ);
    breathBar_ = engine::Sprite::createWithTexture(batch->texture());
    breathBar_->setAnchorPoint({0, 0});
    breathBar_->setPosition(0, 0);
    batch->addChild(breathBar_, kGaugeBarZ);
}

void FireLayer::buildRepairButton()
{
    engine::ImageButton* repair = kit::button(kRepairFrame, kRepairFrame, engine::MemberCall(this, &FireLayer::onXF),
                                              kit::Click::Cue551);
    repair->setPosition(kRepairPlace);
    repair->setScale(kRepairScale);
    repairMenu_ = engine::Menu::create({repair});
    repairMenu_->setPosition(0, 0);
    repairMenu_->setVisible(false);
    addChild(repairMenu_, kRepairMenuZ);
}

// When the frame is not in the cache, the crosshair keeps its present picture.
void FireLayer::showScope(bool held)
{
    if (engine::SpriteFrame* frame = engine::FrameCache::shared().find(scopeFrame(held)))
        scopeSprite_->setDisplayFrame(frame);
}

// With no live HUD, only the engine's own pause counts.
bool FireLayer::isFrozen() const
{
    const GameLayer* hud = liveGameLayer();
    return engine::Engine::shared().isPaused() || (hud != nullptr && hud->isBattlePaused());
}

void FireLayer::bt_HuxiDonw()
{
    if (!isVisible() || isFrozen())
        return;
    creatSound(kCueBreath);
    engine::Engine::shared().audio().pause();
    // Kept apart from breathHeld_, because stepBreath() ends the hold at a full gauge while the
    // tune stays paused until the touch ends.
    tunePaused_ = true;
    breathHeld_ = true;
    if (breathButton_)
        breathButton_->showFrame(kBreathHeldFrame);
    showScope(true);
}

// Does not ask isFrozen(), so a touch that ends during a pause still lets the breath go. After a
// hold that ran out by itself, this is what restores the button and the tune.
void FireLayer::bt_HuxiUp()
{
    if (!isVisible())
        return;
    if (tunePaused_)
        engine::Engine::shared().audio().rewind();
    tunePaused_ = false;
    if (breathButton_)
        breathButton_->showFrame(kBreathFrame);
    showScope(false);
    breathHeld_ = false;
}

void FireLayer::bt_FireDown()
{
    if (!isVisible() || isFrozen())
        return;
    // Tested before shotState_, so an empty gun shows its tips even while the last shell is in the
    // air.
    if (gun_zd[static_cast<std::size_t>(GameGun_Index)] < 1) {
        // The tips go over the HUD, whose rounds button the second one points at.
        GameLayer* hud = liveGameLayer();
        engine::Node* tips = hud != nullptr ? static_cast<engine::Node*>(hud) : this;
        tips->addChild(TX::creatTx(screens::effect_type::kNoRounds, kNoRoundsPlace, 1), kTipZ, kTipTag);
        tips->addChild(TX::creatTx(screens::effect_type::kRoundsTip, kRoundsTipPlace, 1), kTipZ, kTipTag);
        creatSound(kCueNoRounds);
        return;
    }
    if (shotState_ != kShotReady)
        return;
    // The round is spent before the battlefield is looked up, and a miss costs the same as a hit.
    spendRound();
    ScreenLayer* screen = liveScreenLayer();
    if (screen == nullptr)
        return;
    const engine::Point at = screen->position();
    // Maps the screen centre back into panorama coordinates. With the centre at (400, 240) and the
    // battlefield at (-1300, -780), that is 1700 / 3400 × 1000 = 500 and 1020 / 2040 × 600 = 300.
    // The point only places the blood or the impact; Enemy::isHit() decides the hit.
    const engine::Point aim {(engine::kDesignCentre.x - at.x) / kScopeWidth * kPanoramaWidth,
                             (engine::kDesignCentre.y - at.y) / kScopeHeight * kPanoramaHeight};
    if (hitEnemies(aim))
        saveData();
    else
        screen->addChild(TX::creatTx(screens::effect_type::kImpact, aim, kImpactValue));
}

void FireLayer::spendRound()
{
    // The markers go from the highest tag down: with five rounds in the clip tag 54 goes first,
    // and tag 50 last. This must come before clipRounds_ is lowered.
    removeChildByTag(kCartridgeTag + clipRounds_ - 1);
    addCount(hit_zd, 1);
    --clipRounds_;
    --gun_zd[static_cast<std::size_t>(GameGun_Index)];
    if (GameLayer* hud = liveGameLayer())
        hud->showRounds();
    sendTracer();
    // From 1.0, about 10 shots bring up the repair button and about 60 start the scatter in
    // Enemy::isHit(). The wear stops at 0.
    currentWear() = std::max(0.0f, currentWear() - kWearPerShot);
    if (fireButton_)
        fireButton_->showFrame(kFireSpentFrame);
    recoilTimer_ = kRecoilFrames;
    creatSound(kCueShot);
    creatSound(kCueGunFire + GameGun_Index);
    // Locks the trigger: bt_FireDown() turns further presses away until update() has seen the
    // shell land.
    shotState_ = kShellFlying;
    addChild(TX::creatTx(screens::effect_type::kShell, kShellStart, kShellValue));
}

void FireLayer::sendTracer()
{
    engine::Node* holder = engine::Node::create();
    holder->setPosition(kTracerStart);
    addChild(holder);
    engine::MotionStreak* streak =
        engine::MotionStreak::create(kTracerFade, kTracerSegment, kTracerWidth, kTracerColour, kTracerFile);
    holder->addChild(streak);
    // The holder goes once the trail has faded, so shots do not pile up streaks.
    streak->runAction(engine::Sequence::create({
        engine::MoveTo::create(kTracerSeconds, kTracerTravel),
        engine::Delay::create(kTracerFade),
        engine::Call::create([](engine::Node* node) {
            if (engine::Node* owner = node->parent())
                owner->removeFromParent(true);
        }),
    }));
}

// Needs a live battlefield, which bt_FireDown() checks before the call. Returns whether at least
// one zone was hit.
bool FireLayer::hitEnemies(const engine::Point& aim)
{
    ScreenLayer* screen = liveScreenLayer();
    bool hit = false;
    // A copy of the array, whose references keep the enemies alive through the loop even if the
    // battlefield's own array changes.
    const std::vector<engine::Ref<Enemy>> enemies = screen->getArrayForEnemy();
    for (const engine::Ref<Enemy>& enemy : enemies)
        for (int zone = 0; zone < kZoneCount; ++zone) {
            if (!enemy->isHit(zone))
                continue;
            hit = true;
            const bool head = zone == kHeadZone;
            enemy->takeDamage(head ? kHeadDamage : kBodyDamageByGun[static_cast<std::size_t>(GameGun_Index)]);
            KillKind kill = KillKind::None;
            // The kill is booked at the shot; the soldier starts dying in its own next update and
            // reaches the HUD's kill count only when it leaves the field.
            if (enemy->hitPoints() < 1) {
                bookKill(head);
                kill = head ? KillKind::Head : KillKind::Body;
            }
            // Comes after bookKill(), since the medals compare the counters it has just raised.
            // KillKind::None matches no medal, so a hit that does not kill awards nothing.
            setCJ(kill);
            screen->addChild(TX::creatTx(screens::effect_type::kBlood, aim, enemy->spriteScale()));
        }
    return hit;
}

// Head and body kills move separate medal counters, while the daily kill count takes both.
void FireLayer::bookKill(bool head)
{
    if (head) {
        ++EveryDay[kDailyCounts][kDailyHeadShots];
        addCount(head_npc, 1);
        ++CJ_baooHead;
    } else {
        ++CJ_deadNpcNum;
    }
    ++EveryDay[kDailyCounts][kDailyKills];
    // Each kill restarts the 210 frames, and a kill within them extends the combo, whose count
    // picks the cue: the third in a row plays kCueComboBase + 3.
    comboTimer_ = kComboFrames;
    ++comboCount_;
    if (GameLayer* hud = liveGameLayer())
        hud->addChild(TX::creatTx(head ? screens::effect_type::kHeadKill : screens::effect_type::kBodyKill, kKillCaptionPlace, 0),
                      kHudCaptionZ);
    creatSound(kCueComboBase + comboCount_);
}

void FireLayer::setCJ(KillKind kill)
{
    for (const Medal& m : kMedals) {
        const int counter = m.counter == KillKind::Body ? CJ_deadNpcNum : CJ_baooHead;
        // A medal is given only by a kill of its own kind that lands exactly on the threshold: the
        // 10th body kill gives medal 1, and a head shot made while the body count stands at 10
        // gives nothing.
        if (m.counter != kill || counter != m.threshold || CJ_xunzhang == m.medal)
            continue;
        CJ_xunzhang = m.medal;
        if (GameLayer* hud = liveGameLayer())
            hud->addChild(TX::creatTx(screens::effect_type::kMedal, kMedalPlace, static_cast<float>(m.medal - 1)),
                          kHudCaptionZ);
    }
}

void FireLayer::onXF(engine::Node*)
{
    float& wear = currentWear();
    if (wear >= 1.0f)
        return;
    // Gun 1 at wear 0.75 costs 200 × 2 × 0.25 = 100 gold. If spendGold() returns false, the wear
    // stays as it is.
    const float cost = kRepairGoldPerGun * static_cast<float>(GameGun_Index + 1) * (1.0f - wear);
    // GameMoney is whole: short of cost means short of its next whole number, and paying cost
    // takes that whole number.
    if (kit::spendGold(static_cast<int>(std::ceil(cost)), this))
        wear = kNewWear;
}

void FireLayer::addScopeButtons(KillingLight* breath, KillingLightS* fire, int z)
{
    // An earlier pair is taken off first, so the scope never holds two sets of buttons. Both
    // arguments must be non-null.
    removeScopeButtons();
    breathButton_ = breath;
    fireButton_ = fire;
    breath->setAnchorPoint({0, 0});
    breath->setPosition(kBreathButtonPlace);
    fire->setAnchorPoint({0, 0});
    fire->setPosition(kFireButtonPlace);
    addChild(breath, z);
    addChild(fire, z);
}

void FireLayer::removeScopeButtons()
{
    if (breathButton_)
        breathButton_->removeFromParent(true);
    if (fireButton_)
        fireButton_->removeFromParent(true);
    // Clearing the references is what the null checks in the breath and fire methods rely on while
    // the scope has no buttons.
    breathButton_.reset();
    fireButton_.reset();
}

void FireLayer::onExit()
{
    // Leaving in the middle of a held breath would otherwise keep the tune paused after the layer
    // is gone.
    if (tunePaused_)
        engine::Engine::shared().audio().rewind();
    tunePaused_ = false;
    engine::Layer::onExit();
}

void FireLayer::update(float)
{
    repairMenu_->setVisible(currentWear() < kRepairShown);
    // Reset to 0 each time, so an idle timer does not run further and further below zero.
    if (--comboTimer_ < 1) {
        comboCount_ = 0;
        comboTimer_ = 0;
    }
    stepRecoil();
    stepBreath();
    if (clipRounds_ < 1)
        reloadClip();
    // A shell that lands while the scope is down leaves the trigger locked until the scope shows
    // again; the button's picture and the state then change together.
    if (shotState_ == kShellLanded && isVisible()) {
        if (fireButton_)
            fireButton_->showFrame(kFireFrame);
        shotState_ = kShotReady;
    }
}

void FireLayer::stepRecoil()
{
    recoilTimer_ = std::max(0, recoilTimer_ - 1);
    if (recoilTimer_ == 0) {
        scopeSprite_->setScale(kScopeRestScale);
        setPosition(0, 0);
    } else {
        scopeSprite_->setScale(kScopeRecoilScale);
        // Moves the whole layer, so the gauge and buttons shake with the crosshair; the resting
        // branch puts it back at the origin.
        setPosition(randomRange(-5, 5), randomRange(-5, 5));
    }
}

void FireLayer::stepBreath()
{
    if (!breathHeld_) {
        breathValue_ = std::max(0.0f, breathValue_ - kBreathRecovery);
    } else {
        breathValue_ += kBreathUse - kBreathUseByWear * currentWear();
        if (breathValue_ >= kBreathMax) {
            // The button keeps its held picture and the tune stays paused until the touch ends.
            breathValue_ = kBreathMax;
            breathHeld_ = false;
            showScope(false);
        }
    }
    // With 60 of the breath used, the picture is cut from 60 down and is 90 high, so the bar sinks
    // from the top.
    breathBar_->setPictureRect({0, breathValue_, kGaugeWidth, kBreathMax - breathValue_});
}

// Called only with an empty clip, when the tags 50 to 54 have been freed by spendRound(). The
// stock in gun_zd is not touched here, since spendRound() already takes each round from both
// counts.
void FireLayer::reloadClip()
{
    for (int i = 0; i < kClipSize; ++i) {
        const CartridgePlace& place = kCartridges[static_cast<std::size_t>(i)];
        addChild(TX::creatTx(screens::effect_type::kCartridge, place.point, place.scale), kCartridgeZ, kCartridgeTag + i);
    }
    clipRounds_ = kClipSize;
    creatSound(kCueReload);
}
