// The quit dialog over the main menu: its pop-in, "no" back to the menu, "yes" to the end.
#include "MenuScreens.h"

#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using menus_test::Shown;
using Lines = std::vector<std::string>;

const std::array<const char*, 6> kMainButtonPictures {"m_play.png", "m_mount.png", "m_help.png", "m_exit.png",
                                                      "more-game1_y.png", "rate1_y.png"};

class ExitLayerTest : public menus_test::MenuFixture {
protected:
    // The drawn width of the visible dialog picture, or -1 when none shows (at scale 0 it draws
    // nothing).
    static float dialogWidth()
    {
        const std::vector<Shown> shown = menus_test::framesShown("sys_exit_bg.png");
        return shown.empty() ? -1 : shown.back().width;
    }
    void openDialog()
    {
        ASSERT_TRUE(tapFrame("m_exit.png"));
    }
};

TEST_F(ExitLayerTest, TheDialogPopsInFromNothingOverAFifthOfASecond)
{
    startMenuAndSettle();
    openDialog();
    // Added in the frame of the tap; its scale first advances in the next and ends in the 12th.
    const std::array<std::pair<int, float>, 5> widths {{{0, -1}, {1, 400 / 12.0f}, {6, 200}, {11, 400 * 11 / 12.0f}, {12, 400}}};
    const unsigned long opened = frame();
    for (const auto& [after, width] : widths) {
        advance(static_cast<int>(opened + after - frame()));
        EXPECT_NEAR(dialogWidth(), width, 0.01) << after << " frames after the tap";
    }
    const std::vector<Shown> shown = menus_test::framesShown("sys_exit_bg.png");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0].centre.x, 400, 0.01);
    EXPECT_NEAR(shown[0].centre.y, 240, 0.01);
    expectNoMissingFiles();
}

TEST_F(ExitLayerTest, TheOpenDialogLeavesTheMenusTitleAndSubtitleUncovered)
{
    // The menu's picture carries its subtitle down to y 320; the dialog's title tab is part of
    // its own picture, so the picture's top edge is where the dialog ends.
    constexpr float kSubtitleBottom = 320;
    startMenuAndSettle();
    openDialog();
    advance(12);
    const std::vector<Shown> shown = menus_test::framesShown("sys_exit_bg.png");
    ASSERT_EQ(shown.size(), 1u);
    const engine::SpriteFrame* frame = engine::FrameCache::shared().find("sys_exit_bg.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_LE(shown[0].centre.y + frame->rect().size.height / 2, kSubtitleBottom);
}

TEST_F(ExitLayerTest, NoBringsTheSixButtonsBackAndTheNextQuitShowsAFreshDialog)
{
    startMenuAndSettle();
    openDialog();
    advance(12);
    audio.clear();
    ASSERT_TRUE(tapFrame("sys_exit_no.png"));
    EXPECT_TRUE(audio.lines().empty()) << "no click of its own";
    for (const char* picture : kMainButtonPictures)
        EXPECT_TRUE(shows(picture)) << picture;
    EXPECT_EQ(dialogWidth(), -1) << "the dialog is hidden";
    EXPECT_EQ(hostCommands().size(), 2u) << "only the quit button's 300 and 206";

    openDialog();
    EXPECT_EQ(dialogWidth(), -1) << "a new dialog, from scale 0";
    advance(6);
    EXPECT_NEAR(dialogWidth(), 200, 0.01);
    advance(6);
    EXPECT_NEAR(dialogWidth(), 400, 0.01);
    ASSERT_TRUE(tapFrame("sys_exit_no.png"));
    EXPECT_TRUE(shows("m_play.png"));
}

TEST_F(ExitLayerTest, YesEndsTheEngineAtTheEndOfItsFrameThenSends300)
{
    startMenuAndSettle();
    openDialog();
    advance(12);
    audio.clear();
    const unsigned long pressed = frame() + 2;   // a tap ends in its second frame
    ASSERT_TRUE(tapFrame("sys_exit_yes.png"));
    EXPECT_TRUE(engine().hasEnded());
    EXPECT_EQ(engine().runningScene(), nullptr);
    EXPECT_EQ(hostCommands().back(), at(pressed, "setSMS 300"));
    EXPECT_EQ(audio.lines(), Lines {at(pressed, "end")}) << "no click, then the audio shuts down";
}

TEST_F(ExitLayerTest, TheDialogHasNoTouchWall)
{
    startMenuAndSettle();
    openDialog();
    advance(12);
    const std::size_t before = holes().size();
    tap({300, 420});   // beside the dialog, under the dimming
    EXPECT_EQ(holes().size(), before + 1);
    audio.clear();
    ASSERT_TRUE(tapFrame("choujiang/coujiangmenu.png"));
    EXPECT_EQ(audioWith("button.mp3").size(), 1u) << "the wheel button still works under the dialog";
}

class ExitPictureTest : public ExitLayerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ExitPictureTest, TheDialogOverTheMenu)
{
    const std::string language = GetParam();
    startMenuAndSettle(language);
    openDialog();
    advance(20);
    expectNoMissingFiles();
}

INSTANTIATE_TEST_SUITE_P(Languages, ExitPictureTest, ::testing::Values("en", "zh"));

} // namespace
