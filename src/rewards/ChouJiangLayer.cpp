/*
 * Runs the prize wheel as a chain of callbacks, each stage started by the end of the one before.
 * build places the wheel and buttons hidden or disabled; the base's shrink ends in ZhuanPan_Show,
 * the disc's fade in Menu_Show and the spin button's pop in Menu_Kai, which lets presses through.
 * A spin passes from startSpin through zhuan_update to zhuan_update2, which pays by the final
 * angle_, saves and clears spinning_. A paid spin goes by way of the dialog, whose answer waits in
 * paidSpin_ until delete_font_ts reads it at the end of the tip.
 */
#include "rewards/ChouJiangLayer.h"

#include "app/LanguageVariant.h"
#include "app/ScreenKit.h"
#include "app/Screens.h"
#include "engine/Engine.h"
#include "engine/actions/Action.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Platform.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "rewards/ChouJiangShopLayer.h"
#include "rewards/WheelPrizes.h"
#include "state/DailySpin.h"
#include "state/GameState.h"
#include "state/Global.h"
#include "state/SaveData.h"

#include <cstdio>
#include <string>

namespace {

const char* const kAtlas = "choujiang/coujiang.plist";
const char* const kBackground = "shop_bg_0.jpg";
const char* const kBaseFrame = "zhuanpandi.png";
const char* const kDiscFrame = "zhuanpan.png";
const char* const kSpinFrame = "coujiang.png";
const char* const kBackFrame = "back.png";
const char* const kPrizeText = "choujiang/LingJiang_font%d.png";
const char* const kPaidTip = "choujiang/font_ts.png";
const char* const kNoGoldTip = "choujiang/font_ts2.png";

const engine::Point kBackPoint {49, 460};

// Entry: the base shrinks from 5 to 1, the disc fades in, the spin button pops in while the back
// button fades in.
constexpr float kBaseStartScale = 5;
constexpr double kBaseShrink = 0.2;
constexpr double kDiscFade = 0.88;
constexpr double kSpinFade = 0.3;
struct ScaleStep {
    double seconds;
    float scale;
};
// Played one after another from scale 0. The three steps last 0.53 s, and only then are the
// buttons enabled.
constexpr ScaleStep kSpinPop[] = {{0.25, 1.5f}, {0.16, 0.66f}, {0.12, 1.0f}};
constexpr double kBackFade = 0.66;

// The spin: random steps of [0, 1) a frame up to the top speed, then a steady slow-down.
constexpr float kTopSpeed = 13;
// Taken off the speed each frame, so coming down from 13 needs 434 frames, in which the disc turns
// about 2810 degrees. The stopping sector is therefore settled once the speed-up ends.
constexpr float kSlowDown = 0.03f;

// The pop of a prize text or tip: in, hold, a shake down and up, out.
constexpr double kPopIn = 0.26;
constexpr double kPopHold = 0.66;
constexpr double kShakeStep = 0.08;
const engine::Point kShake[] = {{400, 220}, {400, 260}, {400, 240}};
constexpr double kPopSwell = 0.2;
constexpr float kPopSwellScale = 1.5f;
constexpr double kPopOut = 0.1;

// The pop lasts 1.46 s (0.26 + 0.66 + 3 × 0.08 + 0.2 + 0.1) and calls end last, where the handlers
// take the node off. The node has to start at scale 0 for the pop-in to show, and the absolute
// moves leave it at (400, 240).
engine::Action* popThen(const engine::MemberCall& end)
{
    using engine::MoveTo;
    using engine::ScaleTo;
    return engine::Sequence::create({ScaleTo::create(kPopIn, 1), engine::Delay::create(kPopHold),
                                     MoveTo::create(kShakeStep, kShake[0]), MoveTo::create(kShakeStep, kShake[1]),
                                     MoveTo::create(kShakeStep, kShake[2]), ScaleTo::create(kPopSwell, kPopSwellScale),
                                     ScaleTo::create(kPopOut, 0), engine::Call::create(end)});
}

// The pattern must hold exactly one %d. An int has at most 11 characters, which makes a kPrizeText
// name 39 long, so it fits; snprintf would cut a longer name at 47 characters.
std::string numbered(const char* pattern, int n)
{
    char name[48];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// The menu must already have a child and the first one must be a MenuItem, as the cast is
// unchecked. The pointer owns nothing; it relies on the menu, which the layer holds by Ref, to
// keep the item.
engine::MenuItem* itemOf(engine::Menu* menu)
{
    return static_cast<engine::MenuItem*>(menu->children().front().get());
}

} // namespace

ChouJiangLayer* ChouJiangLayer::create()
{
    ChouJiangLayer* layer = engine::makeAutoreleased<ChouJiangLayer>();
    layer->build();
    return layer;
}

ChouJiangLayer::~ChouJiangLayer()
{
    Global::release(Global::instance()->chouJiangLayer, this);
}

void ChouJiangLayer::build()
{
    Global::instance()->chouJiangLayer = this;
    paidSpin_ = PaidSpin::None;
    addChild(kit::touchWall());
    checkDailySpin();

    engine::Sprite* background = engine::Sprite::create(kBackground);
    background->setPosition(engine::kDesignCentre);
    addChild(background);

    // Has to come before buildWheel and buildButtons, which ask for their pictures by frame name.
    engine::FrameCache::shared().addAtlas(localizedName(kAtlas));
    buildWheel();
    buildButtons();
}

void ChouJiangLayer::buildWheel()
{
    engine::Sprite* base = engine::Sprite::createWithFrameName(kBaseFrame);
    base->setPosition(engine::kDesignCentre);
    base->setScale(kBaseStartScale);
    base->runAction(engine::Sequence::create({engine::ScaleTo::create(kBaseShrink, 1),
                                              engine::Call::create(engine::MemberCall(this, &ChouJiangLayer::ZhuanPan_Show))}));
    addChild(base);

    // Not reset between spins: the next spin adds to the angle the disc stopped at, so its
    // rotation does not jump.
    angle_ = 0;
    speed_ = 0;
    disc_ = engine::Sprite::createWithFrameName(kDiscFrame);
    disc_->setPosition(engine::kDesignCentre);
    disc_->setOpacity(0);
    addChild(disc_.get());
}

void ChouJiangLayer::buildButtons()
{
    spinMenu_ = kit::oneButtonMenu(kSpinFrame, kSpinFrame, engine::MemberCall(this, &ChouJiangLayer::OnChouJiang));
    spinMenu_->setPosition(engine::kDesignCentre);
    spinMenu_->setScale(0);
    spinMenu_->setOpacity(0);
    spinButton_ = itemOf(spinMenu_.get());
    // Scale and opacity only hide the button. Disabling it, and the back button below, keeps
    // presses out for the 1.61 s of the entry (0.2 + 0.88 + 0.53).
    spinButton_->setEnabled(false);
    addChild(spinMenu_.get());

    backMenu_ = kit::oneButtonMenu(kBackFrame, kBackFrame, engine::MemberCall(this, &ChouJiangLayer::OnBack));
    backMenu_->setPosition(kBackPoint);
    backMenu_->setOpacity(0);
    backButton_ = itemOf(backMenu_.get());
    backButton_->setEnabled(false);
    addChild(backMenu_.get());
}

// Buttons ------------------------------------------------------------------------------------------

void ChouJiangLayer::OnChouJiang(engine::Node*)
{
    // From the press on, not only once the disc moves: the first step comes a frame later.
    if (spinning_)
        return;
    if (freeSpinAvailable()) {
        startSpin();
        return;
    }
    // Off while the dialog and its tip are up, so a second press cannot open another dialog. The
    // dialog's OnBack or delete_font_ts turns them on again.
    enableButtons(false);
    engine::Engine::shared().runningScene()->addChild(ChouJiangShopLayer::create(), 0, ChouJiangShopLayer::kTag);
}

void ChouJiangLayer::OnBack(engine::Node*)
{
    engine::Engine::shared().replaceScene(screens::mainMenuScene());
}

void ChouJiangLayer::enableButtons(bool enabled)
{
    spinButton_->setEnabled(enabled);
    backButton_->setEnabled(enabled);
}

// Entry --------------------------------------------------------------------------------------------

void ChouJiangLayer::ZhuanPan_Show()
{
    disc_->runAction(engine::Sequence::create(
        {engine::FadeIn::create(kDiscFade), engine::Call::create(engine::MemberCall(this, &ChouJiangLayer::Menu_Show))}));
}

void ChouJiangLayer::Menu_Show()
{
    using engine::ScaleTo;
    spinMenu_->runAction(engine::Spawn::create(
        {engine::FadeIn::create(kSpinFade),
         engine::Sequence::create({ScaleTo::create(kSpinPop[0].seconds, kSpinPop[0].scale),
                                   ScaleTo::create(kSpinPop[1].seconds, kSpinPop[1].scale),
                                   ScaleTo::create(kSpinPop[2].seconds, kSpinPop[2].scale),
                                   engine::Call::create(engine::MemberCall(this, &ChouJiangLayer::Menu_Kai))})}));
    // Runs beside the pop and outlasts it, 0.66 s against 0.53 s, so the back button already works
    // shortly before it is fully visible.
    backMenu_->runAction(engine::FadeIn::create(kBackFade));
}

void ChouJiangLayer::Menu_Kai()
{
    enableButtons(true);
}

// The spin -----------------------------------------------------------------------------------------

void ChouJiangLayer::startSpin()
{
    // Free and bought spins both come through here, so either is marked before the disc moves, not
    // when it pays.
    markSpinStarted();
    spinning_ = true;
    schedule(&ChouJiangLayer::zhuan_update);
}

void ChouJiangLayer::zhuan_update(float)
{
    // Each draw is below 1, so passing 13 takes at least 14 frames, and about 27 on average. This
    // is the only random part of the spin.
    const double r = unitDraw(engine::Platform::shared().randomLong());
    speed_ = static_cast<float>(speed_ + r);
    angle_ += speed_;
    disc_->setRotation(angle_);
    if (speed_ > kTopSpeed) {
        // This frame has already turned the disc by the uncapped speed, which is below 14. The cap
        // gives every slow-down the same start.
        speed_ = kTopSpeed;
        schedule(&ChouJiangLayer::zhuan_update2);
        unschedule(&ChouJiangLayer::zhuan_update);
    }
}

void ChouJiangLayer::zhuan_update2(float)
{
    // The speed drops before the turn, so the last frame turns the disc back by about 0.02 degrees
    // before the sign check ends the spin.
    speed_ -= kSlowDown;
    angle_ += speed_;
    disc_->setRotation(angle_);
    if (speed_ < 0) {
        speed_ = 0;
        // Paid before saving, so that the save includes the prize.
        payPrize();
        saveData();
        unschedule(&ChouJiangLayer::zhuan_update2);
        spinning_ = false;
    }
}

void ChouJiangLayer::payPrize()
{
    // angle_ counts whole turns too: 2900 degrees are 8 turns and 20 degrees, which falls in (0,
    // 45] and pays 3 first-aid kits with text 2.
    const WheelSector& prize = wheelSectorAt(angle_);
    switch (prize.kind) {
    case WheelPrizeKind::FirstAidKits:
        addCount(GameHpNum, prize.amount);
        break;
    case WheelPrizeKind::Gold:
        addGold(prize.amount);
        break;
    case WheelPrizeKind::Gun:
        // Only a slot not yet bought changes. In any other state it stays as it is, and the prize
        // text is shown all the same.
        if (shop_button_index[kWheelGunSlot] == kSlotNotBought)
            shop_button_index[kWheelGunSlot] = kSlotOwned;
        break;
    }
    create_LingJiang_font(prize.text);
}

// Prize text and paid-spin tip ---------------------------------------------------------------------

void ChouJiangLayer::create_LingJiang_font(int k)
{
    engine::Sprite* text = engine::Sprite::create(localizedName(numbered(kPrizeText, k)));
    text->setPosition(engine::kDesignCentre);
    text->setScale(0);
    // The banner pops on a veil of its own, which goes with it.
    engine::Node* veil = kit::dialogShade();
    veil->addChild(text);
    addChild(veil);
    text->runAction(popThen(engine::MemberCall(this, &ChouJiangLayer::delete_LingJiang_font)));
}

void ChouJiangLayer::delete_LingJiang_font(engine::Node* text)
{
    // Removing the parent, the veil, takes the text off with it.
    text->parent()->removeFromParent(true);
}

void ChouJiangLayer::Show_font_ts(int k)
{
    // Any number other than 1 gives the no-gold tip.
    engine::Sprite* tip = engine::Sprite::create(localizedName(k == 1 ? kPaidTip : kNoGoldTip));
    tip->setPosition(engine::kDesignCentre);
    tip->setScale(0);
    addChild(tip);
    tip->runAction(popThen(engine::MemberCall(this, &ChouJiangLayer::delete_font_ts)));
}

void ChouJiangLayer::delete_font_ts(engine::Node* tip)
{
    // The answer is not cleared here. The dialog sets it anew before each tip, so an earlier
    // Bought cannot start a spin after a refusal.
    if (paidSpin_ == PaidSpin::Bought && !spinning_)
        startSpin();
    tip->removeFromParent(true);
    // Runs even when a spin has just started: back has to work during it, and spinning_ makes
    // OnChouJiang ignore the spin button.
    enableButtons(true);
}

// The rewards' roads -------------------------------------------------------------------------------

namespace screens {

engine::Layer* prizeWheelLayer()
{
    return ChouJiangLayer::create();
}

} // namespace screens
