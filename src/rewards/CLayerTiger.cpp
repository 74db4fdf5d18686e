/*
 * Runs a prize machine screen with three machines, each with its own stake and prize table. A
 * press goes through OnMenuButton to StartChange, which takes the stake and starts a timer;
 * UpdataShow then flips the picture until the last tick, draws the prize and hands it to AddItem,
 * which credits and saves it. machine_, prize_, ticks_ and spinning_ carry a spin from one step to
 * the next, and spinning_ keeps a second one from starting meanwhile. Closing slides the layer out
 * and then removes it.
 */
#include "rewards/CLayerTiger.h"

#include "app/ScreenKit.h"
#include "app/Screens.h"
#include "engine/actions/Action.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Files.h"
#include "engine/core/Platform.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "rewards/TigerPrizes.h"
#include "state/GameState.h"
#include "state/Global.h"
#include "state/NumberLabel.h"
#include "state/SaveData.h"

#include <cstdio>

namespace {

const char* const kBackgroundFrame = "MenuTiger_BG.png";
const char* const kCloseFrame = "MenuTiger_Close.png";
// Machine pictures by state: 1 resting, 2-4 the spin's steps 1-3, 5 the prize.
const char* const kRestFrame = "MenuTiger_Show%d.png";
// The first number is the machine counted from 1, the second the step from 1 to kMoveSteps.
const char* const kMoveFrame = "MenuTiger_Move%d_%d.png";
const char* const kPrizeFrame = "MenuTiger_Get%d.png";
constexpr int kStateRest = 1;
constexpr int kStateFirstMove = 2;
constexpr int kMoveSteps = 3;
constexpr int kStatePrize = 5;

const std::array<engine::Point, kTigerMachineCount> kMachinePoints {{{281, 253}, {407, 253}, {532, 253}}};
const engine::Point kClosePoint {620, 400};
const engine::Point kGoldPoint {230, 378};
constexpr float kGoldScale = 0.5f;

constexpr int kBackgroundZ = 3;
constexpr int kButtonsZ = 4;
constexpr int kPicturesZ = 5;

// A spin: 50 picture ticks, the prize on the 51st.
constexpr float kTickSeconds = 0.04f;
// At 0.04 s a tick the prize appears about 51 * 0.04 = 2.04 s after the stake is paid.
constexpr int kPrizeTick = 51;
constexpr int kDrawRange = 100;

const engine::Point kPrizeEffectPoint {400, 140};
constexpr int kPrizeEffectZ = 600;

// Close: the layer slides away, then goes.
constexpr double kCloseSeconds = 0.5;
const engine::Point kCloseTo {2400, 480};

// The frame of a machine's picture in a state.
std::string pictureFrame(int machine, int state)
{
    // Machines count from 0 in code and from 1 in the names: machine 2 in state 4 gives
    // "MenuTiger_Move3_3.png", and machine 0 in state 5 gives "MenuTiger_Get1.png".
    char name[48];
    if (state == kStateRest)
        std::snprintf(name, sizeof name, kRestFrame, machine + 1);
    else if (state == kStatePrize)
        std::snprintf(name, sizeof name, kPrizeFrame, machine + 1);
    else
        std::snprintf(name, sizeof name, kMoveFrame, machine + 1, state - 1);
    return name;
}

} // namespace

CLayerTiger* CLayerTiger::create()
{
    CLayerTiger* layer = engine::makeAutoreleased<CLayerTiger>();
    layer->build();
    return layer;
}

CLayerTiger::CLayerTiger()
{
    Global::instance()->tigerLayer = this;
}

CLayerTiger::~CLayerTiger()
{
    Global::release(Global::instance()->tigerLayer, this);
}

void CLayerTiger::build()
{
    addChild(kit::touchWall());
    addChild(kit::dialogShade());
    machine_ = 0;
    spinning_ = false;

    engine::Sprite* background = engine::Sprite::createWithFrameName(kBackgroundFrame);
    background->setPosition(engine::kDesignCentre);
    addChild(background, kBackgroundZ);

    // The tag is how StartChange and AddItem find this number again to refresh it, so all three
    // must use the same one.
    drawNumS(this, GameMoney, kGoldScale, kGoldPoint, kTagTigerGold);
    buildMachines();
    buildButtons();
}

void CLayerTiger::buildMachines()
{
    for (int m = 0; m < kTigerMachineCount; ++m) {
        // The pictures are kept by machine index because ChangePic swaps their frames in place for
        // as long as the layer lives.
        pictures_[m] = engine::Sprite::createWithFrameName(pictureFrame(m, kStateRest));
        pictures_[m]->setPosition(kMachinePoints[m]);
        addChild(pictures_[m].get(), kPicturesZ);
    }
}

void CLayerTiger::buildButtons()
{
    // The machine buttons lie under the machine pictures, which show what a spin does.
    buttons_ = engine::Menu::create();
    buttons_->setPosition(0, 0);
    // All four buttons share this call; OnMenuButton tells them apart by the sender.
    const engine::MemberCall call(this, &CLayerTiger::OnMenuButton);
    for (int m = 0; m < kTigerMachineCount; ++m) {
        machineButtons_[m] = kit::button(pictureFrame(m, kStateRest), std::string(), call);
        // Same point as the machine's picture, so a press on the picture lands on the button
        // beneath it.
        machineButtons_[m]->setPosition(kMachinePoints[m]);
        buttons_->addItem(machineButtons_[m]);
    }
    closeButton_ = kit::button(kCloseFrame, std::string(), call);
    closeButton_->setPosition(kClosePoint);
    buttons_->addItem(closeButton_);
    addChild(buttons_.get(), kButtonsZ);
}

// Buttons ------------------------------------------------------------------------------------------

void CLayerTiger::OnMenuButton(engine::Node* sender)
{
    // The slot in machineButtons_ is also the index into pictures_ and kTigerMachines, so the
    // three must stay in the same order.
    for (int m = 0; m < kTigerMachineCount; ++m)
        if (sender == machineButtons_[m]) {
            StartChange(m);
            return;
        }
    if (sender == closeButton_)
        CloseOn();
}

void CLayerTiger::StartChange(int machine)
{
    // A press during a spin costs nothing and changes nothing, which keeps machine_ fixed until
    // its prize has been drawn.
    if (spinning_)
        return;
    if (kit::spendGold(kTigerMachines[machine].stake, this)) {
        // machine_ still names the machine of the last spin, whose picture shows its prize; it
        // must go back to rest before the next line overwrites the index.
        ChangePic(machine_, kStateRest);
        machine_ = machine;
        ticks_ = 0;
        spinning_ = true;
        ShowTrophy(false);
        schedule(&CLayerTiger::UpdataShow, kTickSeconds);
    }
    // The stake is saved before the spin ends; a refusal rewrites the same state.
    setNumTag(this, GameMoney, kTagTigerGold);
    saveData();
}

void CLayerTiger::CloseOn()
{
    // No stake is taken while the layer slides away.
    for (engine::MenuItem* button : machineButtons_)
        button->setEnabled(false);
    closeButton_->setEnabled(false);
    // The sequence runs CloseBG only after the move has ended, so the layer is not removed while
    // it is still sliding.
    runAction(engine::Sequence::create({engine::MoveTo::create(kCloseSeconds, kCloseTo),
                                        engine::Call::create(engine::MemberCall(this, &CLayerTiger::CloseBG))}));
}

void CLayerTiger::CloseBG()
{
    setVisible(false);
    // Last statement on purpose: the layer may be destroyed here, so nothing of it can be touched
    // afterwards.
    removeFromParent(true);
}

// The spin -----------------------------------------------------------------------------------------

void CLayerTiger::UpdataShow(float)
{
    ++ticks_;
    if (ticks_ < kPrizeTick) {
        // The remainder cycles through states 2 to 4: tick 1 gives 1 % 3 + 2 = 3, tick 2 gives 4,
        // tick 3 gives 2, and tick 50, the last one here, gives 4.
        ChangePic(machine_, ticks_ % kMoveSteps + kStateFirstMove);
        return;
    }
    spinning_ = false;
    // Without this the timer would go on and every further tick, being past kPrizeTick, would draw
    // and pay another prize.
    unschedule(&CLayerTiger::UpdataShow);
    // Has to come before ShowTrophy(true), which pays whatever prize_ holds.
    GetRandomItem();
    ChangePic(machine_, kStatePrize);
    ShowTrophy(true);
}

void CLayerTiger::ChangePic(int machine, int state)
{
    const std::string name = pictureFrame(machine, state);
    // An unknown frame leaves the old picture standing and records the name as missing, so the
    // spin itself carries on.
    if (engine::SpriteFrame* frame = engine::FrameCache::shared().find(name))
        pictures_[machine]->setDisplayFrame(frame);
    else
        engine::Files::shared().markMissing(name);
}

void CLayerTiger::GetRandomItem()
{
    // The remainder keeps r below 100, and tigerPrizeIndex turns it into a place in the prize list
    // of the machine that was paid for.
    const int r = static_cast<int>(engine::Platform::shared().randomLong() % kDrawRange);
    prize_ = tigerPrizeIndex(kTigerMachines[machine_], r);
}

void CLayerTiger::ShowTrophy(bool award)
{
    // StartChange passes false, which does nothing; only the end of a spin passes true and pays.
    if (!award)
        return;
    const TigerPrize& prize = kTigerMachines[machine_].prizes[prize_];
    AddItem(static_cast<int>(prize.kind), prize.amount);
}

void CLayerTiger::AddItem(int kind, int amount)
{
    // The kind travels as an int and is turned back into the enum here; a value outside the three
    // cases credits nothing but still saves and shows the effect.
    switch (static_cast<TigerPrizeKind>(kind)) {
    case TigerPrizeKind::Gold:
        addGold(amount);
        break;
    case TigerPrizeKind::FirstAidKits:
        addCount(GameHpNum, amount);
        break;
    case TigerPrizeKind::Rounds:
        // The rounds go to the gun selected at the moment the prize is paid.
        addCount(gun_zd[GameGun_Index], amount);
        break;
    }
    setNumTag(this, GameMoney, kTagTigerGold);
    // Saved as soon as it is credited, so the prize does not depend on how the layer is closed.
    saveData();
    addChild(screens::effect(screens::effect_type::kSlotPrize, kPrizeEffectPoint, 0), kPrizeEffectZ);
}

void CLayerTiger::currentPrize(int& kind, int& amount) const
{
    // Reads the same machine_ and prize_ pair that ShowTrophy pays from, so both report one and
    // the same prize.
    const TigerPrize& prize = kTigerMachines[machine_].prizes[prize_];
    kind = static_cast<int>(prize.kind);
    amount = prize.amount;
}

// The rewards' roads -------------------------------------------------------------------------------

namespace screens {

engine::Layer* slotMachineLayer()
{
    return CLayerTiger::create();
}

bool slotMachinePrize(int& kind, int& amount)
{
    const CLayerTiger* layer = Global::instance()->tigerLayer;
    // On false, kind and amount are left as the caller set them, so they may be read only after a
    // true result.
    if (!layer || !layer->isRunning())
        return false;
    layer->currentPrize(kind, amount);
    return true;
}

} // namespace screens
