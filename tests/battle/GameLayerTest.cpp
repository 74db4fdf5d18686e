// The level HUD and the level's flow: the clock by difficulty, health and the revive panel,
// revive or lose, pause, first aid, rounds for gold, and the pictures of each state.
#include "LevelFixture.h"

#include "app/LanguageVariant.h"
#include "engine/Engine.h"
#include "state/GameState.h"
#include "state/NumberLabel.h"

#include <gtest/gtest.h>

namespace {

using battle_test::LevelFixture;


// Runs the level HUD from outside: health is taken with hurtPlayer, buttons are tapped by the
// picture they show, and results are read from tagged labels, the globals and the saved text. A
// test starts a level, usually with a function that presets gold or kits, and lets one frame pass
// before it acts. Panels are recognised by their background pictures. When a level is lost or left
// its layers go too, so tests that end one expect null from the fixture's accessors afterwards.
class GameLayerTest : public LevelFixture {
protected:
    // Health gone: the next frame shows the revive panel.
    void down()
    {
        // Full health is 1, so a blow of 2 brings the player down whatever is left.
        hud()->hurtPlayer(2);
        advance(1);
    }
    bool revivePanelShown() const { return shows("fh_bg.png"); }
};

struct ClockCase {
    int level;
    int difficulty;
    int seconds;
};

// Difficulty 1 leaves 80 per cent of the table's time and difficulty 2 leaves 60: 200 seconds
// become 160 and 120. Level 15 has 2100, so difficulty 2 gives 1260.
TEST_F(GameLayerTest, TheClockStartsFromTheLevelTableShortenedByDifficulty)
{
    const ClockCase cases[] = {{0, 0, 200}, {0, 1, 160}, {0, 2, 120}, {15, 2, 1260}, {9, 1, 1120}};
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " difficulty " << c.difficulty);
        startLevel(c.level, c.difficulty);
        advance(1);
        EXPECT_EQ(label(hud(), kTagLevelSeconds), std::to_string(c.seconds));
        advance(61);
        EXPECT_EQ(label(hud(), kTagLevelSeconds), std::to_string(c.seconds - 1)) << "a second a tick";
        leaveLevel();
    }
}

// "/ 14": the level's enemies, a label of its own that keeps clear of the count as it grows.
TEST_F(GameLayerTest, TheKillCountIsFollowedByTheLevelsTotal)
{
    for (const auto& [level, total] : {std::pair {0, "/ 14"}, std::pair {15, "/ 180"}}) {
        startLevel(level);
        advance(1);
        EXPECT_EQ(label(hud(), kTagLevelKills), "0");
        EXPECT_EQ(label(hud(), kTagLevelKillTotal), total);
        // One, two and three digits make the count wider each time, and the total has to stay to
        // its right. The count is not held at the level's total: 121 kills are shown even where
        // there are 14 enemies.
        for (const int kill : {1, 11, 121}) {
            while (hud()->killCount() < kill)
                hud()->addKill();
            const engine::Node* count = hud()->childByTag(kTagLevelKills);
            const engine::Node* after = hud()->childByTag(kTagLevelKillTotal);
            EXPECT_GT(after->boundingBox().minX(), count->boundingBox().maxX()) << kill << " kills";
            // Together the two checks say that the labels' heights overlap, which is enough to
            // call them one line without asking for equal baselines.
            EXPECT_GT(after->boundingBox().maxY(), count->boundingBox().minY()) << "on the count's line";
            EXPECT_LT(after->boundingBox().minY(), count->boundingBox().maxY());
        }
        EXPECT_EQ(label(hud(), kTagLevelKills), "121");
        leaveLevel();
    }
}

// A negative index plays level 0 with its 200 seconds; 16 and 99 both play level 15, the last one,
// with 2100.
TEST_F(GameLayerTest, AnOutOfRangeLevelPlaysTheNearestOne)
{
    for (const auto& [index, seconds] : {std::pair {-3, 200}, std::pair {16, 2100}, std::pair {99, 2100}}) {
        startLevel(index);
        advance(1);
        EXPECT_EQ(label(hud(), kTagLevelSeconds), std::to_string(seconds)) << index;
        leaveLevel();
    }
}

TEST_F(GameLayerTest, TheRevivePanelStopsTheBattleWhenHealthOrClockRunsOut)
{
    for (const bool clock : {false, true}) {
        SCOPED_TRACE(clock ? "the clock" : "the health");
        startLevel(0);
        advance(1);
        ASSERT_TRUE(waitForWave());
        if (clock) {
            for (int second = 0; second < 200; ++second) {
                // Healing to the full every second keeps the enemies from bringing the player down
                // first, so it is the clock that runs out. The loop covers 200 × 60 = 12000
                // frames.
                hud()->heal(1);
                advance(60);
            }
            EXPECT_EQ(label(hud(), kTagLevelSeconds), "0");
            advance(1);
        } else {
            down();
        }
        EXPECT_TRUE(revivePanelShown());
        EXPECT_EQ(shows(variantName("caption/revive_time.png")), clock) << "the panel says what ran out";
        EXPECT_EQ(shows(variantName("caption/revive_health.png")), !clock);
        // Position and animation step are both recorded, since a figure could stop walking and
        // still play its frames.
        const engine::Point where = enemies().front()->sprite()->position();
        const int step = enemies().front()->sprite()->GetSequenceIndex();
        advance(120);
        EXPECT_EQ(enemies().front()->sprite()->position(), where) << "the enemies stand still";
        EXPECT_EQ(enemies().front()->sprite()->GetSequenceIndex(), step) << "their animation too";
        tap({400, 240});
        EXPECT_EQ(screen()->scale(), 0.8f) << "the battlefield takes no touch";
        leaveLevel();
    }
}

// The bar is 57 wide at full health, so 0.04 left makes 2.28. The second blow takes more than is
// left, 0.06 from 0.04, and the width must stop at zero.
TEST_F(GameLayerTest, TheHealthBarIsEmptyWhenThePlayerIsDown)
{
    startLevel(0);
    advance(1);
    const engine::Node* bar = findShowing("role_hp.png");   // found while it shows the whole picture
    ASSERT_NE(bar, nullptr);
    hud()->hurtPlayer(0.96f);
    advance(1);
    EXPECT_NEAR(bar->contentSize().width, 57 * 0.04f, 1e-4f);
    hud()->hurtPlayer(0.06f);
    advance(1);
    ASSERT_TRUE(revivePanelShown());
    EXPECT_EQ(bar->contentSize().width, 0) << "no sliver of health left under the revive panel";
}

TEST_F(GameLayerTest, RevivingCostsFifteenHundredAndRefillsHealthAndTheClock)
{
    startLevel(0, 1, [] { GameMoney = 1500; });
    // Ten seconds of play take the clock below its start, so the 160 after the revival shows a
    // refill and not an untouched clock.
    advance(600);
    down();
    ASSERT_TRUE(revivePanelShown());
    tapFrame("fh_ok.png");
    EXPECT_EQ(GameMoney, 0);
    EXPECT_FALSE(revivePanelShown());
    EXPECT_FLOAT_EQ(hud()->playerHealth(), 1.0f);
    EXPECT_EQ(label(hud(), kTagLevelSeconds), "160");
    EXPECT_NE(storeText().find("int GameMoney 0"), std::string::npos);
    advance(60);
    EXPECT_EQ(label(hud(), kTagLevelSeconds), "159") << "the battle goes on";
}

// One coin short of the price. The waits add up to 20 + 98 = 118 frames with the level still
// there, and two more make the 120 of two seconds.
TEST_F(GameLayerTest, WithoutTheGoldTheRevivalShowsTheTipAndTheLevelIsLostTwoSecondsLater)
{
    startLevel(0, 0, [] { GameMoney = 1499; });
    advance(1);
    down();
    tapFrame("fh_ok.png");
    EXPECT_EQ(GameMoney, 1499);
    advance(20);
    EXPECT_TRUE(shows(localizedName("no_money.png")));
    advance(120 - 22);
    EXPECT_FALSE(shows("gameover.png"));
    advance(2);
    EXPECT_TRUE(shows("gameover.png"));
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(hud(), nullptr);
    EXPECT_EQ(fire(), nullptr);
    expectNoMissingFiles();
}

TEST_F(GameLayerTest, GivingUpLosesAtOnce)
{
    startLevel(0);
    advance(1);
    down();
    tapFrame("fh_exit.png");
    // No frames are advanced after the tap: unlike a refused revival, giving up has no delay.
    EXPECT_TRUE(shows("gameover.png"));
    EXPECT_EQ(hud(), nullptr);
}

TEST_F(GameLayerTest, PauseStopsEverythingUntilResumed)
{
    startLevel(0);
    advance(1);
    ASSERT_TRUE(waitForWave());
    tapFrame("pause_menu.png");
    EXPECT_TRUE(engine().isPaused());
    EXPECT_TRUE(shows("pause_bg.png"));
    const std::vector<std::string> commands = hostCommands();
    ASSERT_FALSE(commands.empty());
    EXPECT_NE(commands.back().find("setSMS 205"), std::string::npos);
    const engine::Point where = enemies().front()->sprite()->position();
    const std::string clock = label(hud(), kTagLevelSeconds);
    advance(300);
    EXPECT_EQ(label(hud(), kTagLevelSeconds), clock);
    EXPECT_EQ(enemies().front()->sprite()->position(), where);
    // The same point is tapped again after the resume and then zooms in, which shows that it was
    // the pause that held the first tap back.
    tap({680, 250});
    EXPECT_EQ(screen()->scale(), 0.8f) << "the battlefield takes no touch while paused";
    tapFrame("pause_play.png");
    EXPECT_FALSE(engine().isPaused());
    EXPECT_FALSE(shows("pause_bg.png"));
    tap({680, 250});
    advance(12);
    EXPECT_EQ(screen()->scale(), 3.4f);
}

TEST_F(GameLayerTest, LeavingFromThePauseFadesToThePreparationScreen)
{
    startLevel(0);
    advance(1);
    tapFrame("pause_menu.png");
    tapFrame("pause_back.png");
    // Leaving has to resume the engine as well, or the fade would stand still with everything
    // else.
    EXPECT_FALSE(engine().isPaused());
    advance(30);
    EXPECT_EQ(screen(), nullptr) << "the level has gone by the middle of the fade";
}

TEST_F(GameLayerTest, AFirstAidKitRefillsHealth)
{
    startLevel(0, 0, [] { GameHpNum = 1; });
    advance(1);
    hud()->hurtPlayer(0.97f);
    tapFrame("g_hp.png");
    EXPECT_FLOAT_EQ(hud()->playerHealth(), 1.0f);
    EXPECT_EQ(GameHpNum, 0);
    EXPECT_EQ(EveryDay[0][2], 1);
    EXPECT_EQ(label(hud(), kTagLevelKits), "0");
    // With no kit left the second tap must not heal: health stays at 0.5 and only the click is
    // added to the log.
    hud()->hurtPlayer(0.5f);
    const std::size_t clicks = countOf("button.mp3");
    tapFrame("g_hp.png");
    EXPECT_FLOAT_EQ(hud()->playerHealth(), 0.5f);
    EXPECT_EQ(countOf("button.mp3"), clicks + 1) << "with no kits only the click";
}

struct RoundsCase {
    int gun;
    int gold;
    bool bought;
};

// Each price is tried one coin short and exact: 100 for gun 0 and 500 for gun 3. A purchase takes
// the rounds from 50 to 70 and writes the save; a refusal leaves rounds, gold and save as they
// were.
TEST_F(GameLayerTest, TwentyRoundsCostTheGunsAmmunitionPrice)
{
    const RoundsCase cases[] = {{3, 499, false}, {3, 500, true}, {0, 99, false}, {0, 100, true}};
    for (const RoundsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "gun " << c.gun << " gold " << c.gold);
        startLevel(0, 0, [&] {
            GameGun_Index = c.gun;
            GameMoney = c.gold;
        });
        advance(1);
        const std::string before = storeText();
        tapFrame("ui_zd.png");
        EXPECT_EQ(gun_zd[static_cast<std::size_t>(c.gun)], c.bought ? 70 : 50);
        EXPECT_EQ(GameMoney, c.bought ? 0 : c.gold);
        EXPECT_EQ(label(hud(), kTagLevelRounds), c.bought ? "70" : "50");
        EXPECT_EQ(storeText() != before, c.bought) << "a purchase saves";
        advance(20);
        EXPECT_EQ(shows(localizedName("no_money.png")), !c.bought);
        leaveLevel();
    }
}

// Each language in a test of its own: the frame cache keeps the first atlas's pictures.
class GameLayerPictures : public GameLayerTest, public testing::WithParamInterface<const char*> {};

// Takes one level through scope, wound, flash, pause and revive panel, so that the pictures of
// these states are asked for in the chosen language. The language is set before the level starts
// because the pictures load with it.
TEST_P(GameLayerPictures, OfEachStateAPlayerSees)
{
    const std::string language = GetParam();
    setLanguage(language);
    startLevel(0);
    advance(1);
    ASSERT_TRUE(waitForWave());
    advance(30);
    // The scope on an enemy's chest, its touch clear of the HUD's buttons.
    for (const engine::Ref<Enemy>& enemy : enemies()) {
        const engine::Point chest = zoneCentre(*enemy, 2);
        if (chest.x > 90 && chest.x < 910 && chest.y > 40 && chest.y < 420) {
            zoomOnto(chest);
            break;
        }
    }
    // Fails when no enemy's chest was clear of the buttons, in which case the loop ended without
    // zooming.
    ASSERT_EQ(screen()->scale(), 3.4f);
    hud()->hurtPlayer(0.5f);
    screen()->raiseFlash();
    screen()->raiseFlash();
    advance(1);
    tapFrame("pause_menu.png");
    // The engine must run again before down, which needs a frame to bring up the revive panel.
    tapFrame("pause_play.png");
    down();
    advance(1);
    expectNoMissingFiles();
}

// A TEST_P runs only for the values given here, so a new language needs its code added to this
// list.
INSTANTIATE_TEST_SUITE_P(Languages, GameLayerPictures, testing::Values("en", "zh"));

} // namespace
