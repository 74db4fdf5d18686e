/*
 * Builds the preparation screen from the global game state and lets the player spend gold on
 * rounds and repairs. create() makes the layer and then runs build(), which brings the daily tasks
 * and the worn equipment up to date before it draws the pictures, bars and prices that read them.
 * The buying handlers follow one path: charge through kit::spendGold, change the state, refresh
 * the bar or number on screen, then save. The navigation handlers hand over to another layer or
 * scene. The constructor enters the layer in Global's levelLayer slot, where leavePreparation()
 * finds it.
 */
#include "campaign/LevelLayer.h"

#include "app/LanguageVariant.h"
#include "app/ScreenKit.h"
#include "app/Screens.h"
#include "campaign/Bounded.h"
#include "campaign/LevelEqulLayer.h"
#include "campaign/LevelShopLayer.h"
#include "campaign/MapdLayer.h"
#include "engine/Engine.h"
#include "engine/actions/Action.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Platform.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "state/GameState.h"
#include "state/Global.h"
#include "state/NumberLabel.h"
#include "state/SaveData.h"
#include "state/ShopTables.h"

#include <array>
#include <cstdio>
#include <string>

namespace {

const char* const kAtlas = "Level_bt.plist";
const char* const kBackground = "select_bg.jpg";

// The daily tasks: the counter a task watches reaches its goal at this count.
constexpr std::array<int, kDailyTaskCount> kDailyTaskGoals {50, 200, 2, 1};

// Condition and record bars: a frame picture with the fill, cut from an image file, inside it.
const char* const kConditionFrame = "level_meg_1.png";
const char* const kConditionFill = "level_meg.png";
constexpr float kConditionWidth = 116;
constexpr float kConditionHeight = 12;
const char* const kRecordFrame = "right_down_1.png";
const char* const kRecordFill = "right_down.png";
constexpr float kRecordWidth = 135;
constexpr float kRecordHeight = 17;
constexpr int kBarFillZ = 1;

constexpr int kTagKills = 103;
constexpr int kTagAmmunitionPrice = 55;   // shared with the rounds label, which is added first
constexpr int kSlotMachineZ = 200;

constexpr float kGunRepairRate = 100;         // gold per gun number per whole condition
constexpr float kEquipmentRepairRate = 80;    // gold per whole condition of the slot-4 equipment

// The medals: earned ones from "xunzhang_%d_1.png", the others from "xunzhang_%d_0.png".
constexpr int kMedalCount = 5;
constexpr float kMedalX = 540, kMedalStep = 48, kMedalY = 31;

// The handler is a member pointer, so the table can be one constant; addButtons() binds it to the
// layer being built.
struct ButtonEntry {
    const char* normal;
    const char* pressed;
    float x, y;
    void (LevelLayer::*handler)(engine::Node*);
    kit::Click click;
};

// The screen's buttons, anchored at their bottom-left corners, in one menu at (0, 0).
const std::array<ButtonEntry, 9> kButtons {{
    {"level_hp.png", "level_hp_1.png", 542, 330, &LevelLayer::onHp, kit::Click::Cue51},
    {"lev_xf.png", "lev_xf_1.png", 400, 198, &LevelLayer::onGunXF, kit::Click::Cue551},
    {"buy_zd.png", "buy_zd_1.png", 635, 280, &LevelLayer::onBuyZD, kit::Click::Cue551},
    {"lev_xf.png", "lev_xf_1.png", 400, 26, &LevelLayer::onZbXF, kit::Click::Cue551},
    {"level_back.png", "level_back_1.png", 5, 430, &LevelLayer::onBack, kit::Click::Cue51},
    {"mission_start.png", "mission_start_t.png", 175, 430, &LevelLayer::onShop, kit::Click::Cue51},
    {"lev_zb.png", "lev_zb_1.png", 5, 373, &LevelLayer::onEqul, kit::Click::Cue51},
    {"MenuTiger_Button.png", "MenuTiger_Button.png", 10, 10, &LevelLayer::onTiger, kit::Click::Cue51},
    {"level_start.png", "level_start_1.png", 175, 373, &LevelLayer::onStart, kit::Click::Cue51},
}};
// Index of the "buy_zd.png" row in kButtons; it has to follow when rows are added or moved, or
// another button gets the pulse.
constexpr std::size_t kBuyRoundsButton = 2;

// The buy-ammunition button pulses for ever between these scales.
constexpr float kPulseHigh = 1.0f, kPulseLow = 0.9f;
// Time for one direction: a full pulse, up and down, takes 1.4 s.
constexpr double kPulseSeconds = 0.7;

// The pattern must hold exactly one %d. A result longer than 47 characters is cut off, which would
// name a picture that does not exist.
std::string numbered(const char* pattern, int n)
{
    char name[48];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

float gunCondition() { return gun_mosun[GameGun_Index]; }

// The gold one repair costs, shown on its label and charged: one whole number for both.
int gunRepairPrice()
{
    // Gun index 2 at condition 0.75 costs 3 * 0.25 * 100 = 75 gold. The cast drops any fraction,
    // and a whole gun costs 0.
    return static_cast<int>(static_cast<float>(GameGun_Index + 1) * (1.0f - gunCondition()) * kGunRepairRate);
}

// Wear counts for equipment index 1 alone; with another index the bar is full, the price is 0 and
// the repair button does nothing.
bool equipmentWears() { return GameEqul_Index == 1; }

int equipmentRepairPrice()
{
    if (!equipmentWears())
        return 0;
    // At condition 0.5 this gives 0.5 * 80 = 40 gold.
    return static_cast<int>((1.0f - gun_mosun[kEquipmentWear]) * kEquipmentRepairRate);
}

float equipmentShown() { return equipmentWears() ? gun_mosun[kEquipmentWear] : 1.0f; }

// Brings the daily tasks up to today: a new date clears every counter and state; a counter that
// has reached its goal today marks its task done.
void updateDailyTasks()
{
    const engine::Date today = engine::Platform::shared().today();
    const std::array<int, kDateWordCount> date {today.year, today.month, today.day};
    // Any difference counts as a new day, so a device clock set back clears the tasks as well.
    if (date != GameDay) {
        GameDay = date;
        for (auto& row : EveryDay)
            row.fill(0);
    }
    // With whole numbers, "greater than goal - 1" means the goal itself is enough: the first task
    // is reached at 50, not 51. A state other than 0 is left as it is, so a task is marked once a
    // day.
    for (int k = 0; k < kDailyTaskCount; ++k)
        if (EveryDay[kDailyCounts][k] > kDailyTaskGoals[k] - 1 && EveryDay[kDailyReached][k] == 0)
            EveryDay[kDailyReached][k] = 1;
}

// Worn-out slot-4 equipment is taken off before anything shows it.
void dropWornOutEquipment()
{
    // Index 2 does not depend on this wear value and stays on; index 1 falls back to 0.
    if (gun_mosun[kEquipmentWear] <= 0 && GameEqul_Index != 2)
        GameEqul_Index = 0;
}

} // namespace

LevelLayer* LevelLayer::create()
{
    LevelLayer* layer = engine::makeAutoreleased<LevelLayer>();
    layer->build();
    return layer;
}

engine::Scene* LevelLayer::scene() { return kit::sceneWith<LevelLayer>(); }

LevelLayer::LevelLayer()
{
    Global::instance()->levelLayer = this;
    // Loaded before build() runs, because build() asks for its pictures by frame name.
    engine::FrameCache::shared().addAtlas(localizedName(kAtlas));
}

LevelLayer::~LevelLayer() { Global::release(Global::instance()->levelLayer, this); }

void LevelLayer::build()
{
    // Both updates come before the drawing: the equipment picture, its bar and price and the
    // figure all read GameEqul_Index, which the second call may change.
    updateDailyTasks();
    dropWornOutEquipment();

    engine::Sprite* background = engine::Sprite::create(localizedName(kBackground));
    background->setAnchorPoint({0, 0});
    addChild(background);

    drawNumS(this, GameHpNum, 0.4f, {600, 358}, kTagLevelKits);
    addPicture(numbered("gun_%d.png", GameGun_Index).c_str(), 170, 250);
    // The fill is cut to a share of 116: a capped condition of 0.5 gives a width of 58. The
    // pointer is kept so that a repair can widen the fill.
    gunBar_ = addBar(kConditionFrame, kConditionFill, 240, 206, kConditionWidth * cappedCondition(gunCondition()), kConditionHeight);
    drawNum(this, gunRepairPrice(), 0.6f, {360, 223}, kTagRepairPrice0);
    // Keep this label ahead of the ammunition price below: the two share a tag, and onBuyZD()
    // refreshes the rounds through it.
    drawNumS(this, gun_zd[GameGun_Index], 0.3f, {625, 261}, kTagPrepRounds);
    // The upper bar compares head_npc with dead_npc, the lower one dead_npc with hit_zd. A capped
    // ratio of 0.4 fills 54 of 135.
    addBar(kRecordFrame, kRecordFill, 600, 208, kRecordWidth * cappedRatio(head_npc, dead_npc), kRecordHeight);
    addBar(kRecordFrame, kRecordFill, 600, 170, kRecordWidth * cappedRatio(dead_npc, hit_zd), kRecordHeight);
    drawNumS(this, dead_npc, 0.3f, {625, 157}, kTagKills);
    drawNum(this, ammunitionPrice(GameGun_Index), 0.6f, {710, 316}, kTagAmmunitionPrice);
    addPicture(numbered("zb_%d.png", GameEqul_Index).c_str(), 250, 50);
    equipmentBar_ = addBar(kConditionFrame, kConditionFill, 240, 37, kConditionWidth * cappedCondition(equipmentShown()), kConditionHeight);
    drawNum(this, equipmentRepairPrice(), 0.6f, {360, 54}, kTagRepairPrice1);
    addPicture(numbered("ren%d.png", GameEqul_Index).c_str(), 30, 70);
    addButtons();
    drawNumS(this, GameMoney, 0.4f, {655, 365}, kTagPrepGold);

    addMedals();
    // The handlers here never touch the gold label themselves; it catches up with GameMoney on
    // this timer.
    schedule(&LevelLayer::moneyTime, 1.0f);
}

void LevelLayer::addPicture(const char* frame, float x, float y)
{
    engine::Sprite* picture = engine::Sprite::createWithFrameName(frame);
    picture->setAnchorPoint({0, 0});
    picture->setPosition(x, y);
    addChild(picture);
}

engine::Sprite* LevelLayer::addBar(const char* frameName, const char* fillFile, float x, float y, float width,
                                   float height)
{
    // The fill is a child of the frame, so it sits at the frame's corner and goes away with it.
    // The returned pointer is for changing the fill later, not for owning it.
    engine::Sprite* frame = engine::Sprite::createWithFrameName(frameName);
    frame->setAnchorPoint({0, 0});
    frame->setPosition(x, y);
    addChild(frame);
    engine::Sprite* fill = engine::Sprite::create(fillFile);
    fill->setAnchorPoint({0, 0});
    fill->setPictureRect({0, 0, width, height});
    frame->addChild(fill, kBarFillZ);
    return fill;
}

void LevelLayer::addButtons()
{
    engine::Menu* menu = engine::Menu::create();
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const ButtonEntry& entry = kButtons[i];
        engine::ImageButton* button =
            kit::button(entry.normal, entry.pressed, engine::MemberCall(this, entry.handler), entry.click);
        button->setAnchorPoint({0, 0});
        button->setPosition(entry.x, entry.y);
        if (i == kBuyRoundsButton)
            button->runAction(engine::Repeat::forever(engine::Sequence::create(
                {engine::ScaleTo::create(kPulseSeconds, kPulseHigh), engine::ScaleTo::create(kPulseSeconds, kPulseLow)})));
        menu->addItem(button);
    }
    addChild(menu);
}

void LevelLayer::addMedals()
{
    // With CJ_xunzhang at 2, medals 0 and 1 get the earned picture and 2 to 4 the other one. Medal
    // 3 stands at x 540 + 3 * 48 = 684. A count above five simply shows five earned medals.
    for (int j = 0; j < kMedalCount; ++j) {
        const char* pattern = j < CJ_xunzhang ? "xunzhang_%d_1.png" : "xunzhang_%d_0.png";
        addPicture(numbered(pattern, j).c_str(), kMedalX + kMedalStep * j, kMedalY);
    }
}

void LevelLayer::replaceWith(engine::Node* layer)
{
    if (engine::Scene* running = engine::Engine::shared().runningScene())
        running->addChild(layer);
    // Removal comes last because it can destroy this layer; neither this method nor its callers
    // may use a member afterwards.
    removeFromParent(true);
}

void LevelLayer::onBuyZD(engine::Node*)
{
    if (!kit::spendGold(ammunitionPrice(GameGun_Index), this))
        return;
    addCount(gun_zd[GameGun_Index], kRoundsPerPurchase);
    setNumTag(this, gun_zd[GameGun_Index], kTagPrepRounds);
    saveData();
}

void LevelLayer::onGunXF(engine::Node*)
{
    // The charge is the last test, so a whole gun costs nothing. The negated comparison also turns
    // away a condition that is not a number.
    if (!(gunCondition() < 1.0f) || !kit::spendGold(gunRepairPrice(), this))
        return;
    gun_mosun[GameGun_Index] = 1.0f;
    gunBar_->setPictureRect({0, 0, kConditionWidth, kConditionHeight});
    // The new price needs no calculation: at condition 1.0 the formula gives 0.
    setNumTag(this, 0, kTagRepairPrice0);
    saveData();
}

void LevelLayer::onZbXF(engine::Node*)
{
    // The same order as for the gun: equipment that does not wear or is whole returns before any
    // gold is taken.
    if (!equipmentWears() || !(gun_mosun[kEquipmentWear] < 1.0f) || !kit::spendGold(equipmentRepairPrice(), this))
        return;
    gun_mosun[kEquipmentWear] = 1.0f;
    equipmentBar_->setPictureRect({0, 0, kConditionWidth, kConditionHeight});
    setNumTag(this, 0, kTagRepairPrice1);
    saveData();
}

void LevelLayer::onStart(engine::Node*) { replaceWith(MapdLayer::create()); }

// Unlike replaceWith(), this puts nothing in the layer's place; the caller has the next screen
// ready.
void LevelLayer::onNext() { removeFromParent(true); }

void LevelLayer::onShop(engine::Node*) { replaceWith(LevelShopLayer::create()); }

void LevelLayer::onEqul(engine::Node*) { replaceWith(LevelEqulLayer::create()); }

void LevelLayer::onHp(engine::Node*) {}

void LevelLayer::onBack(engine::Node*) { engine::Engine::shared().replaceScene(screens::mainMenuScene()); }

void LevelLayer::onTiger(engine::Node*) { addChild(screens::slotMachineLayer(), kSlotMachineZ); }

void LevelLayer::moneyTime(float) { setNumTag(this, GameMoney, kTagPrepGold); }

namespace screens {

engine::Scene* preparationScene() { return LevelLayer::scene(); }

engine::Layer* preparationLayer() { return LevelLayer::create(); }

void leavePreparation()
{
    // The retry road calls this while the new preparation scene waits to be shown: the layer is
    // in its scene but not yet running. The slot is cleared when its layer goes.
    LevelLayer* layer = Global::instance()->levelLayer;
    // An empty slot means there is no preparation layer, and a layer without a parent has nothing
    // to be taken off from; both cases are quietly passed over.
    if (layer != nullptr && layer->parent() != nullptr)
        layer->onNext();
}

} // namespace screens
