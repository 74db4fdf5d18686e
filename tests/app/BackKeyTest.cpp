// A phone's back key, as the game answers it: a pause in a level (and back out of the pause), the
// quit dialog on the main menu, nothing on the other screens.
#include "support/GameFixture.h"

#include "app/GameApp.h"
#include "app/Screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

class BackKeyTest : public game_test::GameFixture {
protected:
    // Presses the back key as the phone host does; false when it touches nothing.
    bool pressBack()
    {
        const std::optional<engine::Point> point = app_.backKeyTouch();
        if (point)
            tap(*point);
        return point.has_value();
    }

    bool sent(const std::string& command) const
    {
        const std::vector<std::string> lines = hostCommands();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(command) != std::string::npos; });
    }

    GameApp app_;
};

TEST_F(BackKeyTest, OnTheMainMenuItOpensTheQuitDialogOnce)
{
    start(screens::mainMenuScene);
    advance(60);
    ASSERT_TRUE(pressBack());
    EXPECT_TRUE(sent("setSMS 300"));
    EXPECT_TRUE(sent("setSMS 206"));
    // The dialog hides the quit button: a second press touches nothing.
    EXPECT_FALSE(pressBack());
    expectNoMissingFiles();
}

TEST_F(BackKeyTest, InALevelItPausesAndThenResumes)
{
    start(screens::levelScene);
    advance(90);
    ASSERT_TRUE(pressBack());
    EXPECT_TRUE(sent("setSMS 205"));
    EXPECT_TRUE(shows("pause_bg.png"));
    ASSERT_TRUE(pressBack());
    advance(2);
    EXPECT_FALSE(shows("pause_bg.png"));
    // Playing again, the back key pauses again.
    ASSERT_TRUE(pressBack());
    EXPECT_TRUE(shows("pause_bg.png"));
}

TEST_F(BackKeyTest, ScreensWithoutAPauseOrAQuitTakeNoTouch)
{
    start(screens::preparationScene);
    advance(60);
    EXPECT_FALSE(pressBack());
    EXPECT_TRUE(hostCommands().empty());
}

} // namespace
