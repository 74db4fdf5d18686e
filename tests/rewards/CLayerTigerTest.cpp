// The slot machine through touches, opened over the mission preparation screen: stakes at the edge
// of the gold, the 50 ticks and the prize on the 51st, presses during a spin, closing before and
// after the award, rounds for the gun in use, and the pictures mid-spin and with a prize.
#include "RewardsFixture.h"

#include "engine/core/Platform.h"
#include "engine/input/Touch.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace {

const char* const kOpenButton = "MenuTiger_Button.png";
const char* const kBackground = "MenuTiger_BG.png";
const char* const kClose = "MenuTiger_Close.png";
// From the stake to the prize: the 51st tick of 0.04 s.
constexpr int kPrizeFrame = 123;

std::string rest(int machine) { return "MenuTiger_Show" + std::to_string(machine + 1) + ".png"; }
std::string moving(int machine, int step)
{
    return "MenuTiger_Move" + std::to_string(machine + 1) + "_" + std::to_string(step) + ".png";
}
std::string prizePicture(int machine) { return "MenuTiger_Get" + std::to_string(machine + 1) + ".png"; }

class CLayerTigerTest : public rewards_test::RewardsFixture {
protected:
    // The preparation screen after GameOpenInit (setup runs after it), then the slot machine by
    // its button.
    void openSlotMachine(const std::string& language = "en", const std::function<void()>& setup = {})
    {
        setLanguage(language);
        start([&] {
            if (setup)
                setup();
            return screens::preparationScene();
        });
        advance(30);
        ASSERT_TRUE(tapFrame(kOpenButton));
        advance(1);
        ASSERT_TRUE(shows(kBackground));
    }
    engine::Node* slotMachine() const { return ownerOf(kBackground, 1); }
    std::string goldLabel() const { return label(slotMachine(), 106); }
    // Taps a machine and returns the frame its press ended in.
    unsigned long stake(int machine)
    {
        EXPECT_TRUE(tapFrame(rest(machine)));
        return frame();
    }
    void advanceTo(unsigned long target)
    {
        ASSERT_GE(target, frame());
        advance(static_cast<int>(target - frame()));
    }
    bool anyMoving(int machine) const
    {
        return shows(moving(machine, 1)) || shows(moving(machine, 2)) || shows(moving(machine, 3));
    }
};

TEST_F(CLayerTigerTest, AStakeAtTheEdgeOfTheGoldIsTakenAndSavedAtOnce)
{
    struct Case {
        int machine;
        int gold;
        bool plays;
    };
    const Case cases[] = {{0, 100, true}, {0, 99, false}, {1, 500, true}, {1, 499, false}, {2, 2000, true}, {2, 1999, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("machine " + std::to_string(c.machine) + " with " + std::to_string(c.gold));
        restart();
        openSlotMachine("en", [&] { GameMoney = c.gold; });
        EXPECT_EQ(goldLabel(), std::to_string(c.gold));
        stake(c.machine);
        const int left = c.plays ? 0 : c.gold;
        EXPECT_EQ(GameMoney, left);
        EXPECT_EQ(stored("GameMoney"), left) << "saved before the spin ends";
        EXPECT_EQ(goldLabel(), std::to_string(left));
        advance(10);
        EXPECT_EQ(anyMoving(c.machine), c.plays);
        const engine::Node* tip = ownerOf(localizedName("no_money.png"), 2);
        EXPECT_EQ(tip != nullptr, !c.plays) << "the lack-of-gold tip";
        if (tip) {
            EXPECT_EQ(tip, slotMachine());
        }
    }
}

TEST_F(CLayerTigerTest, FiftyTicksOfPicturesThenThePrizeOnTheFiftyFirst)
{
    openSlotMachine();
    const unsigned long staked = stake(0);
    // Ticks land on advances 3, 5, 8, 10, ...; the step shown cycles 2, 3, 1.
    struct Shown {
        int after;
        int step;   // 0: no step picture yet
    };
    for (const Shown& s : {Shown {2, 0}, Shown {3, 2}, Shown {4, 2}, Shown {5, 3}, Shown {8, 1}, Shown {10, 2},
                           Shown {120, 3}, Shown {122, 3}}) {
        advanceTo(staked + s.after);
        for (int step = 1; step <= 3; ++step)
            EXPECT_EQ(shows(moving(0, step)), step == s.step) << "frame " << s.after << ", step " << step;
    }
    EXPECT_EQ(GameMoney, 39900);
    EXPECT_FALSE(shows(prizePicture(0)));

    advanceTo(staked + kPrizeFrame);
    EXPECT_TRUE(shows(prizePicture(0)));
    EXPECT_FALSE(anyMoving(0));
    EXPECT_GT(GameMoney, 39900);
    EXPECT_EQ(stored("GameMoney"), GameMoney);
    EXPECT_EQ(goldLabel(), std::to_string(GameMoney));
    EXPECT_TRUE(shows(localizedName("tx_ts_0.png"))) << "the gold prize's effect";
    expectNoMissingFiles();
}

TEST_F(CLayerTigerTest, MachinesPressedDuringASpinChangeNothing)
{
    openSlotMachine();
    const unsigned long staked = stake(1);
    advance(30);
    const std::string store = storeText();
    stake(2);
    stake(0);
    stake(1);
    EXPECT_EQ(GameMoney, 39500);
    EXPECT_EQ(storeText(), store) << "nothing saved";
    EXPECT_FALSE(shows(localizedName("no_money.png")));
    advanceTo(staked + kPrizeFrame);
    EXPECT_TRUE(shows(prizePicture(1)));
    EXPECT_FALSE(shows(prizePicture(0)));
    EXPECT_FALSE(shows(prizePicture(2)));
}

TEST_F(CLayerTigerTest, ClosingMidSpinAwardsOnlyIfTheCloseCameAtLeast94FramesAfterTheStake)
{
    // Kept as written: the stake stays taken; the slide of 30 frames outlasts the spin only
    // when the close comes late enough.
    struct Case {
        int closeAfter;   // frames from the stake to the end of the close press
        bool awarded;
    };
    for (const Case c : {Case {10, false}, Case {93, false}, Case {94, true}}) {
        SCOPED_TRACE("closed after " + std::to_string(c.closeAfter));
        restart();
        openSlotMachine();
        const unsigned long staked = stake(0);
        advanceTo(staked + c.closeAfter - 2);
        ASSERT_TRUE(tapFrame(kClose));
        ASSERT_EQ(frame(), staked + c.closeAfter);
        advance(60);
        EXPECT_FALSE(shows(kBackground)) << "the slot machine has gone";
        EXPECT_TRUE(shows(kOpenButton)) << "the preparation screen is left";
        EXPECT_EQ(GameMoney > 39900, c.awarded);
        EXPECT_EQ(stored("GameMoney"), GameMoney);
    }
}

TEST_F(CLayerTigerTest, CloseTakesNoStakeWhileTheLayerSlidesAway)
{
    openSlotMachine();
    const std::string store = storeText();
    const engine::Point closePoint {620, 400};
    const engine::Point machinePoint {281, 253};
    // The close ends as a finger lands on machine 0; that finger ends in the next frame, before
    // the layer has moved.
    press(closePoint, 1);
    touch(engine::TouchPhase::Ended, 1, closePoint.x, closePoint.y);
    touch(engine::TouchPhase::Began, 2, machinePoint.x, machinePoint.y);
    advance(1);
    release(machinePoint, 2);
    EXPECT_EQ(GameMoney, 40000);
    EXPECT_EQ(storeText(), store);
    advance(40);
    EXPECT_FALSE(shows(kBackground));
    EXPECT_EQ(GameMoney, 40000);
    EXPECT_TRUE(tapFrame(kOpenButton));   // the preparation screen takes touches again
    advance(1);
    EXPECT_TRUE(shows(kBackground));
}

TEST_F(CLayerTigerTest, TouchesBesideTheMachinesReachNothingBelow)
{
    openSlotMachine();
    engine::Scene* scene = engine().runningScene();
    audio.clear();
    tap({40, 450});    // over the preparation screen's back button
    tap({700, 100});
    advance(2);
    EXPECT_EQ(engine().runningScene(), scene);
    EXPECT_TRUE(shows(kBackground));
    EXPECT_TRUE(audioCalls().empty());
}

TEST_F(CLayerTigerTest, ARoundsPrizeGoesToTheGunInUseAndTheGoldLabelIsRefreshed)
{
    openSlotMachine("en", [] { GameGun_Index = 2; });
    // A seed whose next draw is 95 or more: machine 1's last entry, one round.
    long seed = 1;
    for (;; ++seed) {
        engine::Platform::shared().seedRandom(seed);
        if (engine::Platform::shared().randomLong() % 100 >= 95)
            break;
    }
    engine::Platform::shared().seedRandom(seed);
    const unsigned long staked = stake(1);
    advanceTo(staked + kPrizeFrame);
    EXPECT_EQ(gun_zd, (std::array<int, kGunCount> {50, 50, 51, 50}));
    EXPECT_EQ(stored("gun_zd2"), 51);
    EXPECT_EQ(GameMoney, 39500);
    EXPECT_EQ(goldLabel(), "39500");
    EXPECT_TRUE(shows(localizedName("tx_ts_2.png")));
}

TEST_F(CLayerTigerTest, TheNextStakeRestsTheMachineThatShowedThePrize)
{
    openSlotMachine();
    const unsigned long staked = stake(1);
    advanceTo(staked + kPrizeFrame);
    ASSERT_TRUE(shows(prizePicture(1)));
    advance(10);
    stake(2);
    EXPECT_FALSE(shows(prizePicture(1)));
    advance(3);
    EXPECT_TRUE(anyMoving(2));
    EXPECT_FALSE(anyMoving(1));
}

class CLayerTigerPictureTest : public CLayerTigerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CLayerTigerPictureTest, MidSpinAndWithItsPrize)
{
    const std::string language = GetParam();
    openSlotMachine(language);
    const unsigned long staked = stake(2);
    advanceTo(staked + 60);
    advanceTo(staked + kPrizeFrame + 12);
    stake(0);
    stake(0);   // during the spin: ignored
    advance(20);
    expectNoMissingFiles();
}

INSTANTIATE_TEST_SUITE_P(Languages, CLayerTigerPictureTest, ::testing::Values("en", "zh"));

} // namespace
