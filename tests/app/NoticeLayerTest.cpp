/*
 * Runs the notices shown over the game's screens through their life: what raises one, how a touch
 * closes it, and how others wait behind it. Tests either open a bad or unwritable settings file
 * before launching the menu, or post notices directly. They then read showing() and waiting() on
 * the one shared layer after letting some frames pass.
 */
#include "support/GameFixture.h"

#include "app/NoticeLayer.h"
#include "app/Screens.h"
#include "engine/Engine.h"
#include "engine/core/Settings.h"
#include "engine/scene/Scene.h"
#include "state/SaveData.h"

#include <gtest/gtest.h>

namespace {

class NoticeLayerTest : public game_test::GameFixture {
protected:
    // Launches the game on the main menu as GameApp does, past the menu's entry.
    void launchMenu()
    {
        start(screens::mainMenuScene);
        NoticeLayer::watchSaves();
        advance(90);
    }
    NoticeLayer& notices() { return *NoticeLayer::shared(); }
};

TEST_F(NoticeLayerTest, ADamagedSaveIsToldOnTheFirstScreenAndATouchClosesItWithoutReachingTheScreen)
{
    dir.write("settings.txt", "this is not a save\n");
    settings().open(dir.file("settings.txt"));
    ASSERT_TRUE(settings().movedAsideAtOpen());
    launchMenu();
    ASSERT_TRUE(notices().showing());

    const std::size_t sounds = audioLines().size();
    // The tap lands on the help button while the notice covers it. The same tap is repeated below
    // with no notice, to prove that it would otherwise sound and leave the menu.
    ASSERT_TRUE(tapFrame("m_help.png"));
    advance(30);
    EXPECT_FALSE(notices().showing());
    EXPECT_EQ(audioLines().size(), sounds) << "the closing touch went on to the menu";
    EXPECT_TRUE(shows("m_help.png"));

    ASSERT_TRUE(tapFrame("m_help.png"));
    advance(30);
    EXPECT_GT(audioLines().size(), sounds) << "once closed, the menu takes touches again";
    EXPECT_FALSE(shows("m_help.png"));
    expectNoMissingFiles();
}

TEST_F(NoticeLayerTest, AGoodOrFirstSaveTellsNothing)
{
    for (const char* save : {"", "bool tulvex true\nint GameMoney 5\n"}) {
        if (*save)
            dir.write("settings.txt", save);
        settings().open(dir.file("settings.txt"));
        launchMenu();
        EXPECT_FALSE(notices().showing()) << save;
        engine().setOverlay(nullptr);
    }
}

TEST_F(NoticeLayerTest, ASaveThatCannotBeWrittenIsToldOnceARun)
{
    // The folder does not exist, so the store cannot create its file and every flush in this test
    // fails.
    settings().open(dir.file("no such folder/settings.txt"));
    launchMenu();
    ASSERT_FALSE(settings().flush());
    advance(1);
    ASSERT_TRUE(notices().showing());
    tap({400, 240});
    advance(2);
    EXPECT_FALSE(notices().showing());

    // saveData ends in another flush to the same path, so this is a second failure after the first
    // notice was closed.
    saveData();
    advance(5);
    EXPECT_FALSE(notices().showing()) << "told again in the same run";
    expectNoMissingFiles();
}

TEST_F(NoticeLayerTest, NoticesWaitInTurnOncePostedOnceAndStayThroughSceneChanges)
{
    launchMenu();
    // Four posts hold two different notices: the first is shown, the second waits, and the repeats
    // are dropped, which leaves one waiting.
    NoticeLayer::post(Notice::PackDamaged);
    NoticeLayer::post("menu_bg.jpg");
    NoticeLayer::post(Notice::PackDamaged);
    NoticeLayer::post("menu_bg.jpg");
    EXPECT_TRUE(notices().showing());
    EXPECT_EQ(notices().waiting(), 1u);

    engine().replaceScene(screens::preparationScene());
    advance(10);
    EXPECT_TRUE(notices().showing()) << "a scene change closed the notice";
    // This tap closes the first notice and brings up the waiting one, so showing() stays true
    // while waiting() falls from 1 to 0.
    tap({100, 100});
    advance(2);
    EXPECT_TRUE(notices().showing());
    EXPECT_EQ(notices().waiting(), 0u);
    tap({700, 400});
    advance(2);
    EXPECT_FALSE(notices().showing());
    expectNoMissingFiles();
}

TEST_F(NoticeLayerTest, EveryNoticeHasItsPictureInBothLanguages)
{
    for (const char* lang : {"en", "zh"}) {
        setLanguage(lang);
        start(screens::mainMenuScene);
        for (const Notice notice : {Notice::SaveDamaged, Notice::SaveFailed, Notice::PackDamaged}) {
            NoticeLayer::post(notice);
            advance(1);
            // Closing each notice lets the next one be shown, and its picture looked up, instead
            // of waiting in the queue.
            tap({400, 240});
            advance(1);
        }
        NoticeLayer::post("text");
        advance(1);
        expectNoMissingFiles();
        // The text notice was not tapped away, so the overlay is taken off before the next
        // language.
        engine().setOverlay(nullptr);
    }
}

} // namespace
