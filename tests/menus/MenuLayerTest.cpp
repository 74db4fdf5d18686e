// The main menu through touches: its entry decoration, the holes of touches, the roads of its
// buttons and the host commands they send.
#include "MenuScreens.h"

#include "app/GameApp.h"
#include "engine/core/Settings.h"
#include "engine/input/Touch.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using menus_test::Shown;
using Lines = std::vector<std::string>;

class MenuLayerTest : public menus_test::MenuFixture {
protected:
    // One set of touches that begin together, and their end a frame later.
    void touchSet(const std::vector<engine::Point>& points)
    {
        // Finger ids start at 1 and follow the order of points, so the first point is the first
        // touch of the set. The same vector serves both phases, which makes each end match its
        // beginning by id and position.
        std::vector<engine::Touch> touches;
        for (std::size_t i = 0; i < points.size(); ++i)
            touches.push_back({static_cast<int>(i + 1), points[i]});
        engine().queueTouches(engine::TouchPhase::Began, touches.data(), touches.size());
        advance(1);
        engine().queueTouches(engine::TouchPhase::Ended, touches.data(), touches.size());
        // A hole made when the touches began was still fully transparent then; this frame is the
        // first in which holes() can count it.
        advance(1);
    }
};

void expectAt(const Shown& shown, const engine::Point& p)
{
    EXPECT_NEAR(shown.centre.x, p.x, 0.01) << "hole at x " << p.x;
    EXPECT_NEAR(shown.centre.y, p.y, 0.01) << "hole at y " << p.y;
}

const std::array<const char*, 6> kMainButtonPictures {"m_play.png", "m_mount.png", "m_help.png", "m_exit.png",
                                                      "more-game1_y.png", "rate1_y.png"};
const char* const kWheelButton = "choujiang/coujiangmenu.png";

TEST_F(MenuLayerTest, AfterTheEntryFiveHolesLandATenthOfASecondApartAndNoSixth)
{
    startMenu();
    // Five seconds at 60 frames a second, far past the fifth hole at frame 30, so a sixth would
    // show up in the log.
    advance(300);
    // The menu enters before the first frame, so its timer first advances in frame 1.
    EXPECT_EQ(audioWith("effect fire_1.mp3"),
              (Lines {"6 effect fire_1.mp3", "12 effect fire_1.mp3", "18 effect fire_1.mp3", "24 effect fire_1.mp3",
                      "30 effect fire_1.mp3"}));
    const std::vector<Shown> shown = holes();
    // holes() lists the sprites in drawing order and later holes are drawn over earlier ones, so
    // this is also the order in which they land, from right to left.
    const std::array<engine::Point, 5> order {{{660, 385}, {520, 350}, {400, 400}, {290, 380}, {130, 355}}};
    ASSERT_EQ(shown.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        expectAt(shown[i], order[i]);
    EXPECT_TRUE(hostCommands().empty());
    expectNoMissingFiles();
}

TEST_F(MenuLayerTest, TheHolesComeOneAtATime)
{
    // The entries sit around the landings: at frame 12 the second shot has sounded but one hole
    // counts, at 13 there are two. Frame 90 shows that the count stays at five.
    startMenu();
    // A hole is drawn from the frame after its sound (it fades in from nothing).
    const std::array<std::pair<int, std::size_t>, 7> byFrame {{{6, 0}, {7, 1}, {12, 1}, {13, 2}, {25, 4}, {31, 5}, {90, 5}}};
    for (const auto& [f, count] : byFrame) {
        // The table holds absolute frame numbers and must stay in rising order: each step advances
        // only the difference, such as 6, then 1, then 5 frames. The cast keeps the subtraction
        // signed.
        advance(f - static_cast<int>(frame()));
        EXPECT_EQ(holes().size(), count) << "after frame " << f;
    }
}

// Touches after the entry: a hole for the first touch of each set that no button took.
struct TouchCase {
    const char* what;
    std::vector<engine::Point> set;
    std::vector<engine::Point> newHoles;
    Lines host;   // commands sent, without their frames
};

void PrintTo(const TouchCase& c, std::ostream* out)
{
    *out << c.what;
}

class MenuTouchTest : public MenuLayerTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(MenuTouchTest, LeavesAHoleWhereNoButtonTookTheTouch)
{
    const TouchCase& c = GetParam();
    startMenuAndSettle();
    // The settled menu already shows its five entry holes, and new ones are drawn after them, so
    // the holes of this touch start at index before.
    const std::size_t before = holes().size();
    audio.clear();
    touchSet(c.set);
    const std::vector<Shown> shown = holes();
    ASSERT_EQ(shown.size(), before + c.newHoles.size()) << c.what;
    for (std::size_t i = 0; i < c.newHoles.size(); ++i)
        expectAt(shown[before + i], c.newHoles[i]);
    EXPECT_EQ(audioWith("fire_1.mp3").size(), c.newHoles.size()) << c.what;
    Lines host;
    // Log lines read as a frame number, a space and the command. Cutting after the first space
    // turns "43 setSMS 208" into "setSMS 208", so the table need not know the frame.
    for (const std::string& line : hostCommands())
        host.push_back(line.substr(line.find(' ') + 1));
    EXPECT_EQ(host, c.host) << c.what;
}

// The title point is also where the fifth entry hole sits, so only the count and the index tell
// the new hole from the old. With two fingers on the background the second leaves nothing; when a
// button takes the first finger, the second one makes the hole instead.
INSTANTIATE_TEST_SUITE_P(Table, MenuTouchTest, ::testing::Values(
    TouchCase {"the background", {{300, 200}}, {{300, 200}}, {}},
    TouchCase {"the title", {{130, 355}}, {{130, 355}}, {}},
    TouchCase {"the more-games button", {{135, 229}}, {}, {"setSMS 208"}},
    TouchCase {"the rate button", {{155, 174}}, {}, {"setSMS 209"}},
    TouchCase {"two fingers on the background", {{300, 200}, {500, 100}}, {{300, 200}}, {}},
    TouchCase {"a button and the background", {{155, 174}, {500, 100}}, {{500, 100}}, {"setSMS 209"}}));

TEST_F(MenuLayerTest, MoreGamesAndRateSendTheirCommandsWithoutAClick)
{
    startMenuAndSettle();
    audio.clear();
    ASSERT_TRUE(tapFrame("more-game1_y.png"));
    const unsigned long more = frame();
    ASSERT_TRUE(tapFrame("rate1_y.png"));
    EXPECT_EQ(hostCommands(), (Lines {at(more, "setSMS 208"), at(frame(), "setSMS 209")}));
    // The whole log must be empty, which rules out the shot of a stray hole as well as a click.
    EXPECT_TRUE(audio.lines().empty());
}

TEST_F(MenuLayerTest, PlayOnAFreshStoreOpensThePrizeWheelOverTheMenuAndSends203)
{
    startMenuAndSettle();
    // The wheel road depends on a store without "continue"; this stops the test early if one has
    // already been written.
    ASSERT_EQ(settings().getInt("continue", -1), -1);
    // Kept to show that the wheel opens within the same scene and does not replace it.
    engine::Scene* menuScene = engine().runningScene();
    ASSERT_TRUE(tapFrame("m_play.png"));
    const unsigned long pressed = frame();
    // The play click, then the wheel's own, as the wheel road runs the wheel button's handler.
    EXPECT_EQ(audioWith("button.mp3"), (Lines {at(pressed, "effect button.mp3"), at(pressed, "effect button.mp3")}));
    EXPECT_EQ(hostCommands(), Lines {at(pressed, "setSMS 203")});
    advance(30);
    EXPECT_EQ(engine().runningScene(), menuScene);
    EXPECT_TRUE(shows("zhuanpandi.png")) << "the prize wheel, over the menu";
    expectNoMissingFiles();
}

// Play runs the wheel's daily check before it reads "continue": on a later day the free spin is
// back and play opens the wheel; on the day of the last spin it goes to the preparation screen.
struct PlayDay {
    const char* what;
    int year, month, day;   // of the last spin; today is 2026-12-24
    int continueStored;
    // True for the wheel, false for the preparation screen. The test checks both pictures, so
    // exactly one of the two may show.
    bool wheel;
};

void PrintTo(const PlayDay& c, std::ostream* out)
{
    *out << c.what;
}

class PlayDayTest : public MenuLayerTest, public ::testing::WithParamInterface<PlayDay> {};

TEST_P(PlayDayTest, OpensTheWheelOnlyWhenTodaysFreeSpinIsDue)
{
    const PlayDay& c = GetParam();
    startMenuAndSettle();
    settings().setInt("continue", c.continueStored);
    settings().setInt("year", c.year);
    settings().setInt("month", c.month);
    settings().setInt("day", c.day);
    ASSERT_TRUE(tapFrame("m_play.png"));
    advance(30);
    EXPECT_EQ(shows("zhuanpandi.png"), c.wheel) << c.what;
    EXPECT_EQ(shows("select_bg_y.jpg"), !c.wheel) << c.what;
    EXPECT_EQ(hostLines("setSMS 203").size(), 1u) << c.what;
}

// Three dates rule out shortcuts in the comparison: 30 November has a higher day number than
// today, 24 December 2025 differs only in the year, and tomorrow differs from today without being
// earlier, so it gives no spin back.
INSTANTIATE_TEST_SUITE_P(Table, PlayDayTest, ::testing::Values(
    PlayDay {"spun yesterday", 2026, 12, 23, 1, true},
    PlayDay {"spun today", 2026, 12, 24, 1, false},
    PlayDay {"spun last month", 2026, 11, 30, 1, true},
    PlayDay {"spun last year", 2025, 12, 24, 1, true},
    PlayDay {"a spin dated tomorrow", 2026, 12, 25, 0, false}));

TEST_F(MenuLayerTest, PlayWithTheFreeSpinUsedGoesStraightToThePreparationScreen)
{
    startMenuAndSettle();
    settings().setInt("continue", 1);
    engine::Scene* menuScene = engine().runningScene();
    ASSERT_TRUE(tapFrame("m_play.png"));
    const unsigned long pressed = frame();
    // One click against two on a fresh store: the wheel button's handler does not run on this
    // road.
    EXPECT_EQ(audioWith("button.mp3"), Lines {at(pressed, "effect button.mp3")});
    EXPECT_EQ(hostCommands(), Lines {at(pressed, "setSMS 203")});
    // From here menuScene is only an address to compare with; the scene it named may be gone.
    advance(1);
    EXPECT_NE(engine().runningScene(), menuScene);   // at once, without a fade
    EXPECT_FALSE(engine().inTransition());
    EXPECT_FALSE(shows("m_play.png"));
    EXPECT_TRUE(shows("select_bg_y.jpg")) << "the preparation screen";
    expectNoMissingFiles();
}

TEST_F(MenuLayerTest, TheWheelButtonOpensTheWheelWithOneClick)
{
    startMenuAndSettle();
    audio.clear();
    ASSERT_TRUE(tapFrame(kWheelButton));
    EXPECT_EQ(audioWith("button.mp3"), Lines {at(frame(), "effect button.mp3")});
    EXPECT_TRUE(hostCommands().empty());
    EXPECT_TRUE(holes().size() == 5u) << "the button took the touch";
}

TEST_F(MenuLayerTest, QuitHidesTheSixButtonsButNotTheWheelButtonAndSends300Then206)
{
    startMenuAndSettle();
    audio.clear();
    ASSERT_TRUE(tapFrame("m_exit.png"));
    const unsigned long pressed = frame();
    // Both commands leave in the same frame, and the list fixes their order.
    EXPECT_EQ(hostCommands(), (Lines {at(pressed, "setSMS 300"), at(pressed, "setSMS 206")}));
    EXPECT_EQ(audioWith("button.mp3"), Lines {at(pressed, "effect button.mp3")});
    for (const char* picture : kMainButtonPictures)
        EXPECT_FALSE(shows(picture)) << picture;
    EXPECT_TRUE(shows(kWheelButton));
}

TEST_F(MenuLayerTest, TheApplicationOpensOnTheMainMenu)
{
    // Launches through the application rather than through start(), so the test depends on what
    // GameApp opens by itself.
    GameApp app;
    engine().setApplication(&app);
    ASSERT_TRUE(engine().launch());
    advance(40);
    EXPECT_TRUE(shows("m_play.png"));
    EXPECT_TRUE(shows("menu_bg_y.jpg"));
    EXPECT_EQ(holes().size(), 5u);
    // The engine was given a pointer to a local object, so it is taken back before app goes out of
    // scope.
    engine().setApplication(nullptr);
    expectNoMissingFiles();
}

TEST_F(MenuLayerTest, BuildingTheMenuMarksTheFirstOpen)
{
    startMenu();
    EXPECT_TRUE(firstOpen);
}


class MenuPictureTest : public MenuLayerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MenuPictureTest, TheMenuWithItsHoles)
{
    const std::string language = GetParam();
    startMenuAndSettle(language);
    tap({250, 80});   // one more hole, on the roof
    advance(300);     // the holes have settled at their normal size
    expectNoMissingFiles();
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuPictureTest, ::testing::Values("en", "zh"));

} // namespace
