// The failure screen: its stamp and shake, retry to the same level's briefing, back to the
// preparation screen.
#include "LevelFixture.h"

#include "battle/GameOverLayer.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

namespace {

using battle_test::LevelFixture;

// The tests play a real level to its loss and then read the failure screen from the running scene.
// overLayer() searches the scene's direct children by type and gives null once another scene has
// taken over, which is how the tests notice that the screen is gone.
class GameOverLayerTest : public LevelFixture {
protected:
    // A level lost by giving up on the revive panel.
    void loseLevel(int level)
    {
        startLevel(level);
        advance(1);
        hud()->hurtPlayer(2);
        advance(1);
        // A failed ASSERT here returns from loseLevel only, and the calling test runs on, so the
        // first test checks overLayer() before using it.
        ASSERT_TRUE(tapFrame("fh_exit.png"));
    }
    engine::Layer* overLayer() const
    {
        for (const engine::Ref<engine::Node>& child : engine().runningScene()->children())
            if (auto* over = dynamic_cast<GameOverLayer*>(child.get()))
                return over;
        return nullptr;
    }
};

TEST_F(GameOverLayerTest, TheStampDropsAndShakesTheScreenFor19Frames)
{
    loseLevel(3);
    ASSERT_NE(overLayer(), nullptr);
    EXPECT_EQ(engine().runningScene()->children().size(), 1u) << "only the failure screen is left";
    EXPECT_EQ(countOf("success.mp3"), 1u);
    int shaken = 0;
    for (int frame = 0; frame < 60; ++frame) {
        advance(1);
        const engine::Point p = overLayer()->position();
        // The conditional binds more loosely than ||, so a frame counts once whether the layer is
        // off on x, on y or on both.
        shaken += p.x != 0 || p.y != 0 ? 1 : 0;
    }
    EXPECT_EQ(shaken, 19);
    EXPECT_EQ(overLayer()->position(), engine::Point(0, 0));
    expectNoMissingFiles();
}

TEST_F(GameOverLayerTest, RetryShowsTheSameLevelsBriefingWithThePreparationScreenGone)
{
    loseLevel(3);
    advance(10);
    ASSERT_TRUE(tapFrame("o_fc.png"));
    advance(1);
    EXPECT_EQ(GameLevel_Index, 3);
    EXPECT_TRUE(shows("load_top_bg.png"));
    EXPECT_EQ(overLayer(), nullptr);
    const auto* preparation = Global::instance()->levelLayer;
    // Either outcome passes: an empty slot, or a layer no longer running. The cast does no pointer
    // adjustment, so it relies on the Node base lying at the start of the object.
    EXPECT_TRUE(preparation == nullptr || !reinterpret_cast<const engine::Node*>(preparation)->isRunning());
}

TEST_F(GameOverLayerTest, BackFadesToThePreparationScreen)
{
    loseLevel(3);
    ASSERT_TRUE(tapFrame("pause_back.png"));
    advance(40);
    EXPECT_EQ(overLayer(), nullptr);
    EXPECT_NE(Global::instance()->levelLayer, nullptr);
}

class GameOverPictures : public GameOverLayerTest, public testing::WithParamInterface<const char*> {};

TEST_P(GameOverPictures, AfterTheShake)
{
    setLanguage(GetParam());
    // The language has to be chosen before the level starts, because the localized atlases are
    // looked up by it.
    loseLevel(0);
    advance(40);
    expectNoMissingFiles();
}

INSTANTIATE_TEST_SUITE_P(Languages, GameOverPictures, testing::Values("en", "zh"));

} // namespace
