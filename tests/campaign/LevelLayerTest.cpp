// The mission preparation screen, driven by touches on the real pack.
#include "CampaignFixture.h"

#include "app/Screens.h"
#include "battle/GameOverLayer.h"
#include "battle/GameSuccessLayer.h"
#include "engine/core/Platform.h"
#include "state/GameState.h"
#include "state/Global.h"
#include "state/NumberLabel.h"
#include "state/ShopTables.h"

#include <climits>
#include <cmath>
#include <functional>

namespace {

// Centres of the buttons, from their bottom-left corners and picture sizes.
const engine::Point kBuyRounds {700, 302};
const engine::Point kGunRepair {438, 218};
const engine::Point kEquipmentRepair {438, 46};
const engine::Point kStart {255, 398};
const engine::Point kGunShop {255, 455};
const engine::Point kEquipmentShop {85, 398};
const engine::Point kBack {85, 455};
const engine::Point kSlotMachine {65, 38};
const engine::Point kFirstAid {568, 356};

// The drawing order of the lack-of-gold tip. Counting the children there tells whether a purchase
// or repair was refused for want of gold.
constexpr int kNoGoldZ = 600;
// Two labels of the screen carry this tag, the rounds and the ammunition price. A lookup by tag
// finds the rounds first, so the price has to be reached by walking the children.
constexpr int kTagAmmunitionPrice = 55;
constexpr int kTagKills = 103;

// The tests set the saved state, start the screen through startPreparation, touch a button at its
// fixed position, and compare labels, bar widths, sounds, game state and store. Setup has to write
// the state before the scene is made, because the screen takes off worn-out equipment and renews
// the daily tasks as it starts.
class LevelLayerTest : public campaign_test::CampaignFixture {
protected:
    // Starts the preparation scene after GameOpenInit, with the state set by setup.
    void startPreparation(const std::function<void()>& setup = [] {})
    {
        startAfter(setup, screens::preparationScene);
        advance(1);
    }

    // Holds as long as the preparation screen is the last child of the scene. The slot machine and
    // the tip are children of the screen itself, so they do not change the answer.
    engine::Node* preparation() const { return topLayer(); }

    // The width of each bar cut from the image file, in drawing order.
    std::vector<float> barWidths(const std::string& image) const
    {
        // Drawing order gives the indices their meaning: for level_meg.png 0 is the gun's
        // condition and 1 the equipment's, for right_down.png 0 is the head-shot ratio and 1 the
        // kill rate.
        std::vector<float> widths;
        for (const engine::Sprite* bar : spritesOfImage(image))
            widths.push_back(bar->contentSize().width);
        return widths;
    }
};

TEST_F(LevelLayerTest, ShowsTheFirstRunStateInBothLanguages)
{
    for (const char* language : {"en", "zh"}) {
        SCOPED_TRACE(language);
        restart();
        setLanguage(language);
        startPreparation();
        advance(60);
        EXPECT_TRUE(shows("gun_0.png"));
        EXPECT_TRUE(shows("zb_0.png"));
        EXPECT_TRUE(shows("ren0.png"));
        EXPECT_EQ(label(kTagPrepRounds), "50");
        EXPECT_EQ(label(kTagPrepGold), "40000");
        EXPECT_EQ(label(kTagLevelKits), "0");
        EXPECT_EQ(label(kTagRepairPrice0), "0");
        EXPECT_EQ(label(kTagRepairPrice1), "0");
        // 116 is the width of a full condition bar, while the record bars are empty before the
        // first shot.
        EXPECT_EQ(barWidths("level_meg.png"), (std::vector<float> {116, 116}));
        EXPECT_EQ(barWidths("right_down.png"), (std::vector<float> {0, 0}));
        expectNoMissingFiles();
    }
}

TEST_F(LevelLayerTest, ShowsAPlayedStateInBothLanguages)
{
    for (const char* language : {"en", "zh"}) {
        SCOPED_TRACE(language);
        restart();
        setLanguage(language);
        startPreparation([] {
            // Entries 0 to 3 are the guns and 4 to 6 the equipment shop's slots. The zeros at 2
            // and 4 mark what is in use and have to agree with GameGun_Index 2 and GameEqul_Index
            // 1 below.
            shop_button_index = {1, 1, 0, 2, 0, 2, 2};
            GameGun_Index = 2;
            GameEqul_Index = 1;
            gun_mosun[2] = 0.5f;
            gun_mosun[4] = 0.25f;
            gun_zd[2] = 130;
            GameHpNum = 3;
            CJ_xunzhang = 3;
            dead_npc = 10;
            head_npc = 4;
            hit_zd = 40;
        });
        advance(60);
        EXPECT_TRUE(shows("gun_2.png"));
        EXPECT_TRUE(shows("zb_1.png"));
        EXPECT_TRUE(shows("ren1.png"));
        // Repair costs the missing share of a full price. Gun 2 has a full price of 300, so
        // condition 0.5 costs 150; the equipment has 80, so 0.25 costs 0.75 * 80 = 60.
        EXPECT_EQ(label(kTagRepairPrice0), "150");
        EXPECT_EQ(label(kTagRepairPrice1), "60");
        EXPECT_EQ(label(kTagAmmunitionPrice), "130");   // the rounds label comes first
        expectNoMissingFiles();
    }
}

TEST_F(LevelLayerTest, ShowsEarnedMedalsFromTheirOwnPictures)
{
    // With a count of 2 the medals 0 and 1 are earned and use the pictures ending in _1, and the
    // other three use those ending in _0. The last two checks make sure that a medal does not show
    // both.
    startPreparation([] { CJ_xunzhang = 2; });
    for (const char* earned : {"xunzhang_0_1.png", "xunzhang_1_1.png"})
        EXPECT_TRUE(shows(earned)) << earned;
    for (const char* open : {"xunzhang_2_0.png", "xunzhang_3_0.png", "xunzhang_4_0.png"})
        EXPECT_TRUE(shows(open)) << open;
    EXPECT_FALSE(shows("xunzhang_0_0.png"));
    EXPECT_FALSE(shows("xunzhang_2_1.png"));
}

TEST_F(LevelLayerTest, RecordBarsFillByTheRatiosAndStayInsideTheirFrames)
{
    struct Case {
        int kills, headShots, shots;
        float headShotWidth, killRateWidth;
    };
    // A full bar is 135 wide. The first bar is head shots over kills, 4 / 10 * 135 = 54, and the
    // second kills over shots, 10 / 40 * 135 = 33.75. Ratios above 1, such as 25 / 10 and 10 / 5,
    // stop at 135. With no kills or no shots the ratio has no usable divisor and the bar is empty.
    const Case cases[] {
        {0, 0, 0, 0, 0},
        {10, 4, 40, 54, 33.75f},
        {10, 25, 5, 135, 135},   // head shots counted beyond standing kills
        {0, 3, 20, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kills << " kills, " << c.headShots << " head shots, " << c.shots << " shots");
        restart();
        startPreparation([&] {
            dead_npc = c.kills;
            head_npc = c.headShots;
            hit_zd = c.shots;
        });
        const std::vector<float> widths = barWidths("right_down.png");
        // Stops here if a bar is missing, because the next lines index both.
        ASSERT_EQ(widths.size(), 2u);
        EXPECT_FLOAT_EQ(widths[0], c.headShotWidth);
        EXPECT_FLOAT_EQ(widths[1], c.killRateWidth);
        EXPECT_EQ(label(kTagKills), std::to_string(c.kills));
    }
}

TEST_F(LevelLayerTest, BuysRoundsForExactlyTheirPriceAndSavesThem)
{
    struct Case {
        int gun, gold;
        bool bought;
    };
    // Gun 0 and gun 3 are tried at exactly their price and one gold below it. The row for gun 1
    // has no refusal beside it.
    const Case cases[] {{0, 100, true}, {0, 99, false}, {3, 500, true}, {3, 499, false}, {1, 1000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gun " << c.gun << ", gold " << c.gold);
        restart();
        startPreparation([&] {
            GameGun_Index = c.gun;
            GameMoney = c.gold;
        });
        tap(kBuyRounds);
        // The sound belongs to the touch, so it is expected even when the gold falls short.
        EXPECT_EQ(effectsPlayed("weixiu.mp3"), 1);
        // Each gun starts with 50 rounds and a purchase adds 50.
        const int rounds = c.bought ? 100 : 50;
        EXPECT_EQ(gun_zd[c.gun], rounds);
        EXPECT_EQ(label(kTagPrepRounds), std::to_string(rounds));
        EXPECT_EQ(GameMoney, c.bought ? c.gold - ammunitionPrice(c.gun) : c.gold);
        EXPECT_EQ(childrenAtZ(preparation(), kNoGoldZ), c.bought ? 0 : 1);
        if (c.bought) {
            // A purchase has to store both the rounds and the gold, since saving one without the
            // other would give or take value at the next start.
            EXPECT_TRUE(storeHas("int gun_zd" + std::to_string(c.gun) + " 100")) << storeText();
            EXPECT_TRUE(storeHas("int GameMoney " + std::to_string(GameMoney)));
        }
        // The gold label follows within a second.
        advance(60);
        EXPECT_EQ(label(kTagPrepGold), std::to_string(GameMoney));
    }
}

TEST_F(LevelLayerTest, AmmunitionPriceLabelKeepsShowingThePriceAfterABuy)
{
    startPreparation([] { GameMoney = 1000; });
    tap(kBuyRounds);
    EXPECT_EQ(GameMoney, 900);
    // The rounds label carries the same tag and comes first; the price label is the other one.
    std::vector<std::string> texts;
    // Collects both labels under the shared tag, where label() would stop at the first. The cast
    // relies on the children with this tag being bitmap labels.
    for (const auto& child : preparation()->children())
        if (child->tag() == kTagAmmunitionPrice)
            texts.push_back(static_cast<const engine::BitmapLabel&>(*child).string());
    // Both read 100 for different reasons: the rounds went from 50 to 100, and the price of gun 0
    // is 100.
    EXPECT_EQ(texts, (std::vector<std::string> {"100", "100"}));
}

TEST_F(LevelLayerTest, RoundsStopAtTheirLargestCount)
{
    // Only 10 short of the limit, so a pack of 50 has to be cut down to what still fits.
    startPreparation([] { gun_zd[0] = kMaxCount - 10; });
    tap(kBuyRounds);
    EXPECT_EQ(gun_zd[0], kMaxCount);
    EXPECT_EQ(label(kTagPrepRounds), std::to_string(kMaxCount));
}

// Wear as play leaves it: 0.01 off per shot, in floats.
float afterShots(int shots)
{
    // Subtracted step by step, because the rounding error of the single steps is what the repair
    // cases need. After 10 shots the result is slightly above 0.9, which one multiplication might
    // not give.
    float condition = 1.0f;
    for (int i = 0; i < shots; ++i)
        condition -= 0.01f;
    return condition;
}

TEST_F(LevelLayerTest, RepairsTheGunForThePriceItShows)
{
    struct Case {
        int gun;
        float condition;
        int gold;
        int price;   // what the label shows
        bool repaired;
    };
    // The full prices are 300 for gun 2, 100 for gun 0 and 400 for gun 3. Fractions are dropped:
    // 37 shots on gun 3 cost a hair under 148, so 147 is shown and charged. A player who has
    // exactly the number on the label must be able to pay, and one gold less must be refused.
    const Case cases[] {
        {2, 0.5f, 150, 150, true},
        {2, 0.5f, 149, 150, false},
        {0, afterShots(10), 9, 9, true},    // the cost is a hair under 10: 9 is shown and charged
        {0, afterShots(10), 8, 9, false},
        {3, afterShots(37), 147, 147, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gun " << c.gun << ", gold " << c.gold);
        restart();
        startPreparation([&] {
            GameGun_Index = c.gun;
            gun_mosun[c.gun] = c.condition;
            GameMoney = c.gold;
        });
        // Read before the tap, because a repair sets the label to 0. If the price is already
        // wrong, the rest of the row would tell nothing.
        ASSERT_EQ(label(kTagRepairPrice0), std::to_string(c.price));
        tap(kGunRepair);
        EXPECT_EQ(effectsPlayed("weixiu.mp3"), 1);
        EXPECT_EQ(GameMoney, c.repaired ? c.gold - c.price : c.gold);
        EXPECT_FLOAT_EQ(gun_mosun[c.gun], c.repaired ? 1.0f : c.condition);
        EXPECT_EQ(label(kTagRepairPrice0), std::to_string(c.repaired ? 0 : c.price));
        // The bar is cut in proportion to the condition, so 0.5 gives 58 of 116. A refused repair
        // has to leave it as it was.
        EXPECT_FLOAT_EQ(barWidths("level_meg.png").at(0), c.repaired ? 116 : 116 * c.condition);
        EXPECT_EQ(childrenAtZ(preparation(), kNoGoldZ), c.repaired ? 0 : 1);
        if (c.repaired) {
            // The stored value is exactly 1: a repair sets the condition to full instead of adding
            // the missing part, which could leave a rounding error.
            EXPECT_TRUE(storeHas("float gun_mosun" + std::to_string(c.gun) + " 1")) << storeText();
        }
    }
}

TEST_F(LevelLayerTest, RepairsWornEquipmentForThePriceItShows)
{
    struct Case {
        int worn;
        float condition;
        int gold;
        int price;
        bool repaired;
    };
    // The full price is 80, so 0.5 costs 40, and ten shots cost a hair under 8, which is charged
    // as 7. The last two rows set gun_mosun[4] to 0.5 as well, to show that this wear counts only
    // while piece 1 is worn.
    const Case cases[] {
        {1, 0.5f, 40, 40, true},
        {1, 0.5f, 39, 40, false},
        {1, afterShots(10), 7, 7, true},   // 8 less a hair
        {1, afterShots(10), 6, 7, false},
        {2, 0.5f, 1000, 0, false},         // the other piece never wears: only the click
        {0, 0.5f, 1000, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "worn " << c.worn << ", gold " << c.gold);
        restart();
        startPreparation([&] {
            GameEqul_Index = c.worn;
            gun_mosun[4] = c.condition;
            GameMoney = c.gold;
        });
        ASSERT_EQ(label(kTagRepairPrice1), std::to_string(c.price));
        // For anything but piece 1 the bar stays full, whatever gun_mosun[4] holds.
        EXPECT_FLOAT_EQ(barWidths("level_meg.png").at(1), c.worn == 1 ? 116 * c.condition : 116);
        tap(kEquipmentRepair);
        EXPECT_EQ(effectsPlayed("weixiu.mp3"), 1);
        EXPECT_EQ(GameMoney, c.repaired ? c.gold - c.price : c.gold);
        EXPECT_FLOAT_EQ(gun_mosun[4], c.repaired ? 1.0f : c.condition);
        // There are three outcomes: a repair, a refusal with the tip, and nothing to repair. The
        // last shows no tip, although nothing was repaired there either.
        EXPECT_EQ(childrenAtZ(preparation(), kNoGoldZ), c.worn == 1 && !c.repaired ? 1 : 0);
        if (c.repaired) {
            EXPECT_EQ(label(kTagRepairPrice1), "0");
            EXPECT_FLOAT_EQ(barWidths("level_meg.png").at(1), 116);
        }
    }
}

TEST_F(LevelLayerTest, WornOutEquipmentIsTakenOffBeforeItIsShown)
{
    // The slot, the worn index and a condition of 0 together describe a piece used up in the last
    // battle. The index must be cleared before the pictures and the price are chosen, otherwise
    // zb_1.png and a full repair price of 80 would appear.
    startPreparation([] {
        shop_button_index[4] = kSlotInUse;
        GameEqul_Index = 1;
        gun_mosun[4] = 0;
    });
    EXPECT_EQ(GameEqul_Index, 0);
    EXPECT_TRUE(shows("zb_0.png"));
    EXPECT_TRUE(shows("ren0.png"));
    EXPECT_FALSE(shows("zb_1.png"));
    EXPECT_EQ(label(kTagRepairPrice1), "0");
}

TEST_F(LevelLayerTest, DailyTasksStartAfreshOnANewDate)
{
    struct Case {
        engine::Date today;
        std::array<int, 3> lastDay;
        bool reset;
    };
    // Day, month and year all have to match for the tasks to go on. The rows with the same day in
    // another year or month would pass unnoticed if the day alone were compared.
    const Case cases[] {
        {{2026, 12, 24}, {2026, 12, 24}, false},
        {{2026, 12, 24}, {2026, 12, 23}, true},
        {{2027, 1, 1}, {2026, 12, 31}, true},    // the turn of a year
        {{2026, 12, 24}, {2025, 12, 24}, true},  // the same day a year on
        {{2026, 12, 24}, {2026, 11, 24}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lastDay[0] << "-" << c.lastDay[1] << "-" << c.lastDay[2] << " to "
                                        << c.today.year << "-" << c.today.month << "-" << c.today.day);
        restart();
        // The date has to be fixed before the screen starts, because it is compared with GameDay
        // then.
        engine::Platform::shared().fixDate(c.today);
        startPreparation([&] {
            GameDay = c.lastDay;
            // The first row holds the day's counts and the second the flags of the tasks. The
            // second flag is already set here although its count is one short.
            EveryDay[0] = {50, 199, 2, 0};
            EveryDay[1] = {0, 1, 0, 0};
        });
        EXPECT_EQ(GameDay, (std::array<int, 3> {c.today.year, c.today.month, c.today.day}));
        if (c.reset) {
            EXPECT_EQ(EveryDay[0], (std::array<int, 4> {0, 0, 0, 0}));
            EXPECT_EQ(EveryDay[1], (std::array<int, 4> {0, 0, 0, 0}));
        } else {
            // Goals of 50 head shots and 2 kits reached today; 199 of 200 kills not yet.
            EXPECT_EQ(EveryDay[0], (std::array<int, 4> {50, 199, 2, 0}));
            // The first and third flags are raised because their goals are reached. The second was
            // set before and stays set, so an update may raise flags but not take them back on the
            // same day.
            EXPECT_EQ(EveryDay[1], (std::array<int, 4> {1, 1, 1, 0}));
        }
    }
}

TEST_F(LevelLayerTest, ButtonsLeadToTheMapTheShopsAndTheSlotMachine)
{
    struct Case {
        engine::Point button;
        const char* shown;   // a picture only the next screen shows
    };
    const Case cases[] {
        {kStart, "diban.png"},
        {kGunShop, "gun_bg_up.png"},
        {kEquipmentShop, "euql_bg_up.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        restart();
        startPreparation();
        tap(c.button);
        advance(60);
        EXPECT_TRUE(shows(c.shown));
        EXPECT_FALSE(shows("level_start.png")) << "the preparation screen stays";
        // Global keeps a pointer to the preparation layer, which has to be emptied when the layer
        // leaves the scene, so that other code does not reach for a layer that is gone.
        EXPECT_EQ(Global::instance()->levelLayer, nullptr);
        // The next screen takes the place of the preparation screen in the same scene, so one
        // child is left.
        EXPECT_EQ(running()->children().size(), 1u);
        EXPECT_EQ(effectsPlayed("button.mp3"), 1);
    }
}

TEST_F(LevelLayerTest, SlotMachineOpensOverTheScreen)
{
    startPreparation();
    tap(kSlotMachine);
    EXPECT_EQ(effectsPlayed("button.mp3"), 1);
    // The slot machine hangs on the preparation screen at drawing order 200 and does not replace
    // it, which is why level_start.png still shows.
    EXPECT_EQ(childrenAtZ(preparation(), 200), 1);
    EXPECT_TRUE(shows("level_start.png"));
    advance(60);
    expectNoMissingFiles();
}

TEST_F(LevelLayerTest, BackGoesToTheMainMenuAtOnce)
{
    startPreparation();
    // Kept to tell a change of scene from a change of layer within the same scene.
    engine::Scene* before = running();
    tap(kBack);
    // One frame is enough, since this way out has no fade.
    advance(1);
    EXPECT_NE(running(), before);
    EXPECT_EQ(effectsPlayed("button.mp3"), 1);
}

TEST_F(LevelLayerTest, FirstAidButtonOnlyClicks)
{
    // More than the 600 gold of a kit, so that unchanged gold and kits cannot be put down to a
    // lack of money.
    startPreparation([] { GameMoney = 5000; });
    tap(kFirstAid);
    advance(60);
    EXPECT_EQ(effectsPlayed("button.mp3"), 1);
    EXPECT_EQ(GameMoney, 5000);
    EXPECT_EQ(GameHpNum, 0);
    EXPECT_TRUE(shows("level_start.png"));
}

TEST_F(LevelLayerTest, ResultScreensFadeBackToThePreparationScreen)
{
    struct Case {
        const char* name;
        engine::Layer* (*make)();
    };
    // The casts give both lambdas the return type engine::Layer*; without captures they then
    // convert to the plain function pointer that startResult takes.
    const Case cases[] {
        {"failure", [] { return static_cast<engine::Layer*>(GameOverLayer::create()); }},
        {"success", [] { return static_cast<engine::Layer*>(GameSuccessLayer::create(10)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        startResult(4, c.make);
        ASSERT_TRUE(tapFrame("pause_back.png"));
        // Five frames fall inside the fade, where the preparation screen must not show yet; the
        // thirty after them carry it past the end.
        advance(5);
        EXPECT_FALSE(shows("level_start.png")) << "the result screen fades out first";
        advance(30);
        EXPECT_TRUE(shows("level_start.png"));
        // Going back keeps the level index even after a success; moving on to the next level is
        // left to the next button.
        EXPECT_EQ(GameLevel_Index, 4);
    }
}

TEST_F(LevelLayerTest, LeavingForTheRetryTakesTheLayerOffBeforeItRuns)
{
    start([] {
        engine::Scene* scene = screens::preparationScene();
        // Called inside the factory, before the scene runs, as a retry does when it wants the
        // scene without its preparation layer. Both the scene's child and Global's pointer have to
        // be gone by the first frame.
        screens::leavePreparation();
        return scene;
    });
    advance(1);
    EXPECT_TRUE(running()->children().empty());
    EXPECT_EQ(Global::instance()->levelLayer, nullptr);
}

} // namespace
