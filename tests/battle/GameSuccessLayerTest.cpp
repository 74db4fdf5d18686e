// The level-cleared screen: stars that never drop, the unlock, the reward, the save, the stamp's
// shake, and the roads on to the map and back to the preparation screen.
#include "LevelFixture.h"

#include "app/LanguageVariant.h"
#include "battle/GameSuccessLayer.h"
#include "engine/Engine.h"
#include "engine/render/FrameCache.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

namespace {

using battle_test::LevelFixture;

// These tests build the screen directly over an empty scene, which skips the battle and lets each
// case choose level, difficulty, kills and saved state. Results are read in three places: the
// screen's own nodes, the global game state and the text of the store. Only GameSuccessPictures
// plays a level through.
class GameSuccessLayerTest : public LevelFixture {
protected:
    // The screen over an empty scene, as the won level leaves it, for level on difficulty.
    void startScreen(int level, int difficulty, int kills, const std::function<void()>& setUp = {})
    {
        // setUp runs after the level and difficulty are set and before the screen is created, so
        // what it writes is the state that the reward, stars and unlock start from.
        start([=] {
            GameLevel_Index = level;
            GameDifficulty = difficulty;
            if (setUp)
                setUp();
            engine::FrameCache::shared().addAtlas(localizedName("game_ui.plist"));   // the battlefield's
            engine::Scene* scene = engine::Scene::create();
            scene->addChild(GameSuccessLayer::create(kills));
            return scene;
        });
        advance(1);
    }
    // Null once the screen has gone; the tests for leaving it rely on that.
    static GameSuccessLayer* layer() { return Global::instance()->gameSuccessLayer; }
    int starsShown() const
    {
        // Only direct children of the layer are counted, and a hidden star or a sprite with
        // another picture does not count.
        int n = 0;
        for (const engine::Ref<engine::Node>& child : layer()->children()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
            n += sprite && sprite->isVisible() &&
                         sprite->isDisplayingFrame(engine::FrameCache::shared().find("over_xing.png"))
                     ? 1
                     : 0;
        }
        return n;
    }
};

struct StarCase {
    int difficulty;
    int before;      // SaveGameXing of the level
    int shown;
    int after;
};

TEST_F(GameSuccessLayerTest, StarsShowTheDifficultyAndTheBestNeverDrops)
{
    // Shown stars are difficulty + 1, and the saved value is the larger of that and the earlier
    // best. In {0, 3, 1, 3} the screen shows 1 star while the save keeps 3.
    const StarCase cases[] = {{0, 0, 1, 1}, {1, 0, 2, 2}, {2, 1, 3, 3}, {0, 3, 1, 3}, {1, 3, 2, 3}};
    for (const StarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " after " << c.before << " stars");
        startScreen(4, c.difficulty, 20, [&] { SaveGameXing[4] = c.before; });
        EXPECT_EQ(starsShown(), c.shown);
        EXPECT_EQ(SaveGameXing[4], c.after);
        EXPECT_NE(storeText().find("int SaveGameXing4 " + std::to_string(c.after)), std::string::npos);
        // Without this the next case would start its screen while the previous one was still in
        // the running scene.
        leaveLevel();
    }
}

TEST_F(GameSuccessLayerTest, ClearingALevelOpensTheNextAndTheLastHasNoNext)
{
    // Clearing level 6 opens 7 and nothing beyond it, so 8 must still be locked. The stored 0 for
    // level 7 is the open state.
    startScreen(6, 0, 5);
    EXPECT_EQ(GameLevelSuf[7], kLevelOpen);
    EXPECT_EQ(GameLevelSuf[8], kLevelLocked);
    EXPECT_TRUE(shows("b_next.png"));
    EXPECT_TRUE(shows("pause_back.png"));
    EXPECT_NE(storeText().find("int GameLevelSuf7 0"), std::string::npos);
    leaveLevel();

    // Level 15 is the last. With every lock already open, comparing the whole array afterwards
    // shows that clearing it changed no entry.
    const std::array<int, kLevelCount> locks = [] {
        std::array<int, kLevelCount> l {};
        l.fill(kLevelOpen);
        return l;
    }();
    startScreen(15, 0, 5, [&] { GameLevelSuf = locks; });
    EXPECT_FALSE(shows("b_next.png"));
    EXPECT_TRUE(shows("pause_back.png"));
    EXPECT_EQ(GameLevelSuf, locks);
}

struct RewardCase {
    int kills, difficulty;
    float m;
    int reward;
};

TEST_F(GameSuccessLayerTest, TheRewardIsKillsTimesThreeToSixTimesTheStars)
{
    // The product kills * m * (difficulty + 1) is cut to a whole number only at the end: 10 *
    // 5.999999 * 2 is just under 120 and gives 119, whereas cutting before the stars would give 59
    // * 2 = 118. Likewise 180 * 5.99 * 3 = 3234.6 gives 3234.
    const RewardCase cases[] = {
        {0, 2, 5.99f, 0}, {10, 1, 3.0f, 60}, {10, 1, 5.999999f, 119}, {14, 0, 4.5f, 63}, {180, 2, 5.99f, 3234},
    };
    for (const RewardCase& c : cases)
        EXPECT_EQ(GameSuccessLayer::rewardFor(c.kills, c.difficulty, c.m), c.reward) << c.kills << " kills, m " << c.m;

    for (int seed = 0; seed < 3; ++seed) {
        startScreen(0, 1, 10, [] { GameMoney = 1000; });
        const int reward = layer()->reward();
        // The screen picks m itself, so only the range can be checked: 10 kills and 2 stars give
        // 10 * 3 * 2 = 60 at least, and stay below 10 * 6 * 2 = 120.
        EXPECT_GE(reward, 60);
        EXPECT_LE(reward, 119);
        EXPECT_EQ(GameMoney, 1000 + reward);
        EXPECT_NE(storeText().find("int GameMoney " + std::to_string(1000 + reward)), std::string::npos);
        leaveLevel();
    }
    startScreen(0, 2, 0, [] { GameMoney = 7; });
    EXPECT_EQ(GameMoney, 7) << "no kills, no gold";
}

TEST_F(GameSuccessLayerTest, TheStampLandsInATenthOfASecondAndShakesTheScreenFor19Frames)
{
    startScreen(0, 0, 3);
    EXPECT_EQ(framesOf("success.mp3"), (std::vector<unsigned long> {0}));
    const std::vector<std::string> commands = hostCommands();
    // back() on an empty vector is undefined, so the list is checked first.
    ASSERT_FALSE(commands.empty());
    EXPECT_NE(commands.back().find("setSMS 203"), std::string::npos);
    int shaken = 0, firstShaken = 0;
    // Counting starts at 2 because startScreen has already advanced one frame.
    for (int frame = 2; frame <= 60; ++frame) {
        advance(1);
        const engine::Point p = layer()->position();
        if (p.x != 0 || p.y != 0) {
            ++shaken;
            // 0 stands for no shaken frame yet, so only the first one is kept.
            firstShaken = firstShaken ? firstShaken : frame;
            // The x offset lies in the half-open range from -5 up to but not including 6.
            EXPECT_GE(p.x, -5);
            EXPECT_LT(p.x, 6);
        }
    }
    EXPECT_EQ(shaken, 19);
    EXPECT_EQ(firstShaken, 6) << "the stamp lands on the 6th frame and the step shakes in the same frame";
}

TEST_F(GameSuccessLayerTest, NextGoesToTheMapWithTheNextBriefingAtOnce)
{
    startScreen(2, 0, 5);
    // Taken after the screen has been built and has saved its results, so any later difference
    // would come from the tap.
    const std::string before = storeText();
    ASSERT_TRUE(tapFrame("b_next.png"));
    EXPECT_EQ(GameLevel_Index, 3);
    EXPECT_EQ(layer(), nullptr) << "replaced at once";
    EXPECT_TRUE(shows("load_top_bg.png"));
    EXPECT_EQ(storeText(), before) << "leaving saves nothing more";
}

TEST_F(GameSuccessLayerTest, BackFadesToThePreparationScreen)
{
    startScreen(2, 0, 5);
    ASSERT_TRUE(tapFrame("pause_back.png"));
    // The fade has to outlast 11 frames and be over after 41.
    advance(11);
    EXPECT_NE(layer(), nullptr) << "still fading out";
    advance(30);
    EXPECT_EQ(layer(), nullptr);
    ASSERT_NE(Global::instance()->levelLayer, nullptr);
    // Going back keeps the level index, unlike the next button, which moves it on by one.
    EXPECT_EQ(GameLevel_Index, 2);
}

// A won level, played: its last enemy gone, the screen comes with its results.
class GameSuccessPictures : public GameSuccessLayerTest, public testing::WithParamInterface<const char*> {};

TEST_P(GameSuccessPictures, AfterAPlayedWin)
{
    setLanguage(GetParam());
    // Difficulty 1 is what makes two stars the expected result below. Money starts at 0 so that
    // the final amount can be compared with the reward's range directly.
    startLevel(0, 1, [] { GameMoney = 0; });
    advance(1);
    for (int wave = 0; wave < 3; ++wave) {
        ASSERT_TRUE(waitForWave(100));
        killField();
        // waitForEmptyField returns 0 when its frames run out, so this fails if an enemy is still
        // on the field.
        ASSERT_NE(waitForEmptyField(), 0u);
    }
    advance(61 + 30);
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(GameLevelSuf[1], kLevelOpen);
    EXPECT_EQ(SaveGameXing[0], 2);
    // With 14 kills and 2 stars the reward is at least 14 * 3 * 2 = 84 and below 14 * 6 * 2 = 168.
    EXPECT_GE(GameMoney, 14 * 3 * 2);
    EXPECT_LT(GameMoney, 14 * 6 * 2);
    EXPECT_EQ(starsShown(), 2);
    expectNoMissingFiles();
}

INSTANTIATE_TEST_SUITE_P(Languages, GameSuccessPictures, testing::Values("en", "zh"));

} // namespace
