// Where a gamepad's A, B and Start touch on the game's screens.
#include "hosts/autoplay/ScreenButtons.h"

#include "support/GameFixture.h"

#include "app/Screens.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using hosts::PadButton;

// Each press looks at the scene running at that moment, so the same button gives another point, or
// none, once a tap has changed the screen.
class ScreenButtonsTest : public game_test::GameFixture {
protected:
    // Only works out where the button would touch; nothing in the game moves until a test passes
    // the point to tap. An empty result means the button has nothing to touch here.
    std::optional<engine::Point> press(PadButton which)
    {
        return hosts::padTouch(engine::Engine::shared().runningScene(), which);
    }
};

TEST_F(ScreenButtonsTest, StartPausesALevelAndResumesItAndBLeavesOnlyFromThePause)
{
    start(screens::levelScene);
    advance(90);
    EXPECT_FALSE(press(PadButton::B)) << "a running level shows no BACK";
    const std::optional<engine::Point> pause = press(PadButton::Start);
    ASSERT_TRUE(pause);
    tap(*pause);
    advance(2);
    ASSERT_TRUE(shows("pause_bg.png"));
    EXPECT_TRUE(press(PadButton::B)) << "the pause panel's way out";
    const std::optional<engine::Point> resume = press(PadButton::Start);
    ASSERT_TRUE(resume);
    // The pause button may still be in the scene under the panel, so getting some point for Start
    // is not enough: its height has to differ from the first one.
    EXPECT_NE(resume->y, pause->y) << "Start touches the panel's resume button, not the hidden pause button";
    tap(*resume);
    advance(2);
    EXPECT_FALSE(shows("pause_bg.png"));
}

TEST_F(ScreenButtonsTest, BTouchesTheBackButtonOfTheScreensThatHaveOne)
{
    start(screens::preparationScene);
    advance(60);
    const std::optional<engine::Point> back = press(PadButton::B);
    ASSERT_TRUE(back);
    tap(*back);
    advance(60);
    // Either picture of the play button will do as proof of the main menu.
    EXPECT_TRUE(shows("m_play.png") || shows("m_play_y.png")) << "back on the main menu";
    EXPECT_FALSE(press(PadButton::B)) << "the main menu has no BACK";
    EXPECT_FALSE(press(PadButton::Start)) << "nor a pause";
    const std::optional<engine::Point> middle = press(PadButton::A);
    ASSERT_TRUE(middle);
    EXPECT_FLOAT_EQ(middle->x, 400);
    EXPECT_FLOAT_EQ(middle->y, 240);
}

} // namespace
