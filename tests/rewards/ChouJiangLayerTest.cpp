// The prize wheel through touches, opened over the main menu: the daily free spin, paid spins and
// their dialog, the prize of the sector under the pointer, the guard against presses during a
// spin, back at any time, and the pictures mid-spin and with a prize shown.
#include "RewardsFixture.h"

#include "engine/core/Platform.h"
#include "engine/core/Settings.h"
#include "engine/input/Touch.h"
#include "state/GameState.h"

#include "engine/scene/MenuItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <vector>
#include <string>

namespace {

using rewards_test::kMenuEntryFrames;
using rewards_test::kWheelEntryFrames;

const char* const kWheelButton = "choujiang/coujiangmenu.png";
const char* const kSpinFrame = "coujiang.png";
const char* const kBackFrame = "back.png";
const char* const kDiscFrame = "zhuanpan.png";
const engine::Point kSpinPoint {400, 240};
// A paid-spin tip from the yes until it goes: its pop lasts 1.46 s.
constexpr int kPaidTipFrames = 90;

// The prizes by their text, with the sector of a turn each is paid for, (from, to].
struct Prize {
    int text;
    float from, to;
    int kits;
    int gold;
    bool gun;
};
const Prize kPrizes[] = {
    {1, 330, 360, 0, 0, true},
    {2, 0, 45, 3, 0, false},
    {3, 45, 90, 1, 0, false},
    {4, 90, 225, 0, 100, false},
    {5, 225, 330, 0, 500, false},
};

const Prize& prizeOfText(int text)
{
    for (const Prize& p : kPrizes)
        if (p.text == text)
            return p;
    ADD_FAILURE() << "no prize text " << text;
    return kPrizes[0];
}

// The state a prize changes.
struct Purse {
    int kits = GameHpNum;
    int gold = GameMoney;
    int gunSlot = shop_button_index[1];
};

class ChouJiangLayerTest : public rewards_test::RewardsFixture {
protected:
    // The main menu after GameOpenInit (setup runs after it, before the menu is built), then the
    // wheel by the wheel button, waited for until its buttons take touches.
    void openWheel(const std::string& language = "en", const std::function<void()>& setup = {})
    {
        startMenu(language, setup);
        ASSERT_TRUE(tapFrame(kWheelButton));
        advance(kWheelEntryFrames);
    }
    void startMenu(const std::string& language = "en", const std::function<void()>& setup = {})
    {
        setLanguage(language);
        start([&] {
            if (setup)
                setup();
            return screens::mainMenuScene();
        });
        advance(kMenuEntryFrames);
    }
    // Stores a spin of the given date with "continue" as it stood.
    void storeSpin(int year, int month, int day, int used)
    {
        settings().setInt("continue", used);
        settings().setInt("year", year);
        settings().setInt("month", month);
        settings().setInt("day", day);
    }

    std::string dialog() const { return localizedName("choujiang/buycoujiang.png"); }
    std::string yes() const { return localizedName("choujiang/coujiang_yes.png"); }
    std::string no() const { return localizedName("choujiang/coujiang_no.png"); }
    std::string paidTip() const { return localizedName("choujiang/font_ts.png"); }
    std::string noGoldTip() const { return localizedName("choujiang/font_ts2.png"); }
    std::string prizeText(int k) const { return localizedName("choujiang/LingJiang_font" + std::to_string(k) + ".png"); }

    float discAngle() const
    {
        const engine::Node* disc = findShowing(kDiscFrame);
        return disc ? disc->rotation() : NAN;
    }
    // The number of the prize text shown, 0 for none.
    int prizeShown() const
    {
        for (const Prize& p : kPrizes)
            if (shows(prizeText(p.text)))
                return p.text;
        return 0;
    }
    // Advances a frame at a time until a prize text shows; its number, or 0 after limit frames.
    int advanceToPrize(int limit = 700)
    {
        for (int i = 0; i < limit; ++i) {
            advance(1);
            if (const int k = prizeShown())
                return k;
        }
        return 0;
    }
    // The disc stops with the sector of the prize under the pointer.
    void expectUnderPointer(int text) const
    {
        float turn = std::fmod(discAngle(), 360.0f);
        if (turn == 0)
            turn = 360;
        const Prize& p = prizeOfText(text);
        EXPECT_GT(turn, p.from) << "prize text " << text << " at " << discAngle();
        EXPECT_LE(turn, p.to) << "prize text " << text << " at " << discAngle();
    }
    // The prize of text was paid from before to now, and saved.
    void expectPaid(int text, const Purse& before) const
    {
        const Prize& p = prizeOfText(text);
        EXPECT_EQ(GameHpNum, before.kits + p.kits) << "text " << text;
        EXPECT_EQ(GameMoney, before.gold + p.gold) << "text " << text;
        EXPECT_EQ(shop_button_index[1], p.gun && before.gunSlot == kSlotNotBought ? kSlotOwned : before.gunSlot)
            << "text " << text;
        EXPECT_EQ(stored("GameMoney"), GameMoney);
        EXPECT_EQ(stored("GameHpNum"), GameHpNum);
        EXPECT_EQ(stored("shop_button_index1"), shop_button_index[1]);
    }
    // Yes in the paid-spin dialog opened by the spin button.
    void buySpin()
    {
        ASSERT_TRUE(tapFrame(kSpinFrame));
        ASSERT_TRUE(shows(dialog()));
        ASSERT_TRUE(tapFrame(yes()));
    }
};

TEST_F(ChouJiangLayerTest, AFreeSpinFromTheMainMenuEndsWithItsPrizeSaved)
{
    startMenu();
    ASSERT_TRUE(tapFrame("m_play.png"));   // a fresh store: play opens the wheel
    advance(kWheelEntryFrames);
    EXPECT_FALSE(stored("continue"));
    const Purse before;

    ASSERT_TRUE(tapFrame(kSpinFrame));
    EXPECT_EQ(stored("continue"), 1) << "the spin is used the moment it starts";
    EXPECT_EQ(stored("year"), 2026);
    EXPECT_EQ(stored("month"), 12);
    EXPECT_EQ(stored("day"), 24);
    EXPECT_FALSE(shows(dialog()));

    const int text = advanceToPrize();
    ASSERT_NE(text, 0);
    expectUnderPointer(text);
    expectPaid(text, before);
    expectNoMissingFiles();
}

TEST_F(ChouJiangLayerTest, EverySpinPaysTheSectorUnderThePointer)
{
    // A seed whose seven spins stop on every sector, the gun's twice: once bought by the prize,
    // once already owned (it stays as it is and the text still shows).
    const int expected[] = {4, 5, 1, 3, 4, 1, 2};
    openWheel("en", [] {
        GameMoney = 100000;
        engine::Platform::shared().seedRandom(4657);
    });
    std::vector<int> texts;
    for (std::size_t spin = 0; spin < std::size(expected); ++spin) {
        SCOPED_TRACE("spin " + std::to_string(spin));
        Purse before;
        if (spin == 0) {
            ASSERT_TRUE(tapFrame(kSpinFrame));
        } else {
            buySpin();
            before.gold -= 200;
            advance(kPaidTipFrames);   // the last prize text has gone with the tip
            ASSERT_EQ(prizeShown(), 0);
        }
        const int text = advanceToPrize();
        ASSERT_NE(text, 0);
        texts.push_back(text);
        expectUnderPointer(text);
        expectPaid(text, before);
        advance(20);
    }
    EXPECT_EQ(texts, std::vector<int>(std::begin(expected), std::end(expected)));
}

TEST_F(ChouJiangLayerTest, APaidSpinNeeds200GoldAndSavesOnlyWhenItEnds)
{
    struct Case {
        int gold;
        bool spins;
    };
    for (const Case c : {Case {199, false}, Case {200, true}}) {
        SCOPED_TRACE("gold " + std::to_string(c.gold));
        restart();
        openWheel("en", [&] {
            storeSpin(2026, 12, 24, 1);   // today's free spin is used
            GameMoney = c.gold;
        });
        const float angle = discAngle();
        ASSERT_TRUE(tapFrame(kSpinFrame));
        ASSERT_TRUE(shows(dialog()));
        ASSERT_TRUE(tapFrame(kBackFrame));   // the wheel's buttons are off under the dialog
        EXPECT_TRUE(shows(dialog()));

        audio.clear();
        ASSERT_TRUE(tapFrame(yes()));
        EXPECT_TRUE(audioCalls().empty()) << "yes plays nothing";
        EXPECT_FALSE(shows(dialog()));
        advance(2);
        EXPECT_TRUE(shows(c.spins ? paidTip() : noGoldTip()));
        EXPECT_FALSE(shows(c.spins ? noGoldTip() : paidTip()));
        EXPECT_EQ(GameMoney, c.spins ? 0 : 199);
        EXPECT_EQ(stored("GameMoney"), 40000) << "nothing is saved before the spin ends";
        EXPECT_EQ(discAngle(), angle) << "the spin waits for the tip";

        advance(kPaidTipFrames);
        EXPECT_FALSE(shows(paidTip()));
        EXPECT_FALSE(shows(noGoldTip()));
        if (c.spins) {
            EXPECT_NE(discAngle(), angle);
            EXPECT_EQ(stored("continue"), 1);
            const int text = advanceToPrize();
            ASSERT_NE(text, 0);
            EXPECT_EQ(GameMoney, prizeOfText(text).gold);
            EXPECT_EQ(stored("GameMoney"), GameMoney);
        } else {
            advance(30);
            EXPECT_EQ(discAngle(), angle);
            EXPECT_EQ(stored("continue"), 1);
            ASSERT_TRUE(tapFrame(kSpinFrame)) << "the buttons are back";
            EXPECT_TRUE(shows(dialog()));
        }
    }
}

TEST_F(ChouJiangLayerTest, NoClosesTheDialogAndSpendsNothing)
{
    openWheel("en", [&] { storeSpin(2026, 12, 24, 1); });
    const float angle = discAngle();
    ASSERT_TRUE(tapFrame(kSpinFrame));
    ASSERT_TRUE(tapFrame(no()));
    EXPECT_FALSE(shows(dialog()));
    advance(120);
    EXPECT_EQ(GameMoney, 40000);
    EXPECT_EQ(discAngle(), angle);
    ASSERT_TRUE(tapFrame(kSpinFrame)) << "the buttons are back";
    EXPECT_TRUE(shows(dialog()));
}

TEST_F(ChouJiangLayerTest, APressDuringASpinDoesNothingFromTheFrameAfterThePressOn)
{
    struct Case {
        const char* what;
        int framesBetween;   // from the end of the first press to the end of the second
    };
    for (const Case c : {Case {"the frame after the press", 1}, Case {"mid-spin", 200}}) {
        SCOPED_TRACE(c.what);
        restart();
        openWheel();
        press(kSpinPoint, 1);
        if (c.framesBetween == 1) {
            // The first finger ends (the spin starts) as the second begins; it ends a frame later.
            touch(engine::TouchPhase::Ended, 1, kSpinPoint.x, kSpinPoint.y);
            touch(engine::TouchPhase::Began, 2, kSpinPoint.x, kSpinPoint.y);
            advance(1);
            release(kSpinPoint, 2);
        } else {
            release(kSpinPoint, 1);
            advance(c.framesBetween - 2);
            tap(kSpinPoint);
        }
        EXPECT_FALSE(shows(dialog()));
        std::vector<std::string> clicks;
        for (const std::string& call : audioCalls())
            if (call == "effect button.mp3")
                clicks.push_back(call);
        EXPECT_EQ(clicks.size(), 3u) << "the wheel button, the spin and the ignored press each click";
        const Purse before;
        const int text = advanceToPrize();
        ASSERT_NE(text, 0);
        expectPaid(text, before);
        advance(120);
        EXPECT_EQ(prizeShown(), 0) << "one spin, one prize";
        EXPECT_FALSE(shows(dialog()));
    }
}

TEST_F(ChouJiangLayerTest, TheButtonsTakeTouchesOnlyOnceTheEntryHasEnded)
{
    startMenu();
    ASSERT_TRUE(tapFrame(kWheelButton));
    advance(80);   // the spin button pops in, the back button fades in
    ASSERT_TRUE(shows(kSpinFrame));
    ASSERT_TRUE(shows(kBackFrame));
    const auto dimmed = [this](const char* frame) { return findShowing(frame)->color() == engine::ImageButton::kDimmedColour; };
    EXPECT_TRUE(dimmed(kSpinFrame)) << "a button that ignores touches looks it";
    EXPECT_TRUE(dimmed(kBackFrame));
    tap(kSpinPoint);
    ASSERT_TRUE(tapFrame(kBackFrame));
    EXPECT_FALSE(stored("continue"));
    EXPECT_TRUE(shows(kDiscFrame)) << "still on the wheel";
    advance(kWheelEntryFrames - 84);
    EXPECT_FALSE(dimmed(kSpinFrame));
    EXPECT_FALSE(dimmed(kBackFrame));
    ASSERT_TRUE(tapFrame(kSpinFrame));
    EXPECT_EQ(stored("continue"), 1);
}

TEST_F(ChouJiangLayerTest, BackDuringASpinReturnsToAFreshMenuWithoutAPrize)
{
    // Kept as written: the spin was used when it started, a paid spin's gold stays spent, and
    // the prize is dropped.
    for (const bool paid : {false, true}) {
        SCOPED_TRACE(paid ? "a paid spin" : "the free spin");
        restart();
        openWheel("en", [&] {
            if (paid)
                storeSpin(2026, 12, 24, 1);
        });
        engine::Scene* menuScene = engine().runningScene();
        if (paid) {
            buySpin();
            advance(kPaidTipFrames);
        } else {
            ASSERT_TRUE(tapFrame(kSpinFrame));
        }
        advance(200);
        ASSERT_TRUE(tapFrame(kBackFrame));
        advance(1);
        EXPECT_NE(engine().runningScene(), menuScene);
        EXPECT_FALSE(engine().inTransition());
        EXPECT_TRUE(shows("m_play.png"));
        EXPECT_FALSE(shows(kDiscFrame));
        advance(600);
        EXPECT_EQ(GameMoney, paid ? 39800 : 40000);
        EXPECT_EQ(GameHpNum, 0);
        EXPECT_EQ(shop_button_index[1], kSlotNotBought);
        EXPECT_EQ(stored("GameMoney"), 40000) << "nothing saved";
        EXPECT_EQ(stored("continue"), 1);
        EXPECT_EQ(stored("day"), 24);
        ASSERT_TRUE(tapFrame("m_play.png"));
        advance(1);
        EXPECT_FALSE(shows("m_play.png")) << "play goes on to the preparation screen";
    }
}

// The daily check as the wheel is built, on 2026-12-24.
struct StoredSpin {
    const char* what;
    int year, month, day;   // 0 for none stored
    int continueBefore;     // -1 for none stored
    int continueAfter;      // in the store's file once the wheel is built; -1 for none
};
const StoredSpin kStoredSpins[] = {
    {"a fresh install", 0, 0, 0, -1, -1},
    {"yesterday's spin", 2026, 12, 23, 1, 0},
    {"last month's", 2026, 11, 30, 1, 0},
    {"last year's", 2025, 12, 31, 1, 0},
    {"today's", 2026, 12, 24, 1, 1},
    {"a date in the future", 2027, 1, 1, 0, 1},
};

TEST_F(ChouJiangLayerTest, TheDailyCheckRunsAsTheWheelIsBuilt)
{
    for (const StoredSpin& c : kStoredSpins) {
        SCOPED_TRACE(c.what);
        restart();
        openWheel("en", [&] {
            if (c.year)
                storeSpin(c.year, c.month, c.day, c.continueBefore);
        });
        EXPECT_EQ(stored("continue").value_or(-1), c.continueAfter);
        const float angle = discAngle();
        ASSERT_TRUE(tapFrame(kSpinFrame));
        const bool free = c.continueAfter <= 0;
        EXPECT_EQ(shows(dialog()), !free);
        advance(5);
        EXPECT_EQ(discAngle() != angle, free);
    }
}

TEST_F(ChouJiangLayerTest, PlayOnALaterDayOpensTheWheelWithItsFreeSpin)
{
    struct Case {
        int day;
        bool wheel;
    };
    for (const Case c : {Case {23, true}, Case {24, false}}) {
        SCOPED_TRACE("spin stored on the " + std::to_string(c.day));
        restart();
        startMenu("en", [&] { storeSpin(2026, 12, c.day, 1); });
        engine::Scene* menuScene = engine().runningScene();
        ASSERT_TRUE(tapFrame("m_play.png"));
        advance(1);
        EXPECT_EQ(engine().runningScene() == menuScene, c.wheel);
        EXPECT_EQ(shows("zhuanpandi.png"), c.wheel);
        EXPECT_EQ(stored("continue"), c.wheel ? 0 : 1);
    }
}

class ChouJiangPictureTest : public ChouJiangLayerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ChouJiangPictureTest, MidSpinWithItsPrizeTheDialogAndTheTip)
{
    const std::string language = GetParam();
    openWheel(language);
    ASSERT_TRUE(tapFrame(kSpinFrame));
    advance(150);
    const int text = advanceToPrize();
    ASSERT_NE(text, 0);
    advance(20);
    expectUnderPointer(text);
    advance(100);
    ASSERT_TRUE(tapFrame(kSpinFrame));
    advance(1);
    ASSERT_TRUE(tapFrame(yes()));
    advance(30);
    expectNoMissingFiles();
}

INSTANTIATE_TEST_SUITE_P(Languages, ChouJiangPictureTest, ::testing::Values("en", "zh"));

} // namespace
