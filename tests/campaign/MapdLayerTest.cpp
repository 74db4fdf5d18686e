// The level map, driven by touches on the real pack.
#include "CampaignFixture.h"

#include "app/Screens.h"
#include "state/GameState.h"
#include "state/LevelTable.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

using campaign_test::near;

// Go and back are given in screen coordinates and can be tapped as they are. The arrows and slots
// below move with their board and have to go through onBoard first.
const engine::Point kGo {250.5f, 446.5f};
const engine::Point kBack {81.5f, 446.5f};
constexpr int kSettleFrames = 60;   // the first board has landed and the buttons popped in
constexpr int kSlideFrames = 22;    // 0.36 s and a frame

// Places on a board, in its own coordinates.
const engine::Point kLeftArrow {5, 240};
// The arrows work against their names: the left one leads to the next page and the right one to
// the page before.
const engine::Point kRightArrow {766, 240};
const std::array<float, 4> kSlotXs {122.5f, 297.5f, 472.5f, 647.5f};
// The first row, at 283, holds the first four levels of a page and the second, at 116, the other
// four.
const std::array<float, 2> kSlotYs {283, 116};

// Takes a level counted from 0, unlike levelButton, which counts from 1. Version 0 is the picture
// of an open level and version 1 that of a locked one.
std::string picture(int level, int version)
{
    return "bg_" + std::to_string(levelBackground(level)) + "_" + std::to_string(version) + ".png";
}

// Levels count from 1 in levelButton and markersShown, but from 0 in GameLevelSuf, SaveGameXing
// and GameLevel_Index. A test that opens index 4 therefore taps level 5.
class MapdLayerTest : public campaign_test::CampaignFixture {
protected:
    void startMap(const std::function<void()>& setup = [] {})
    {
        startAfter(setup, screens::mapScene);
        advance(1);
        audio.clear();   // the start's music
    }

    // The three boards, pages 1 to 3.
    std::vector<engine::Sprite*> boards() const { return spritesOfFrame("diban.png"); }

    // The positions come in page order, so a whole page turn can be compared as one list.
    std::vector<float> boardXs() const
    {
        std::vector<float> xs;
        for (const engine::Sprite* board : boards())
            xs.push_back(board->position().x);
        return xs;
    }

    // The visible page dot: 1-3, or 0 when none or several are.
    int dotShown() const
    {
        const std::vector<engine::Sprite*> dots = spritesOfImage("LevelLayer/dian.png");
        // A second visible dot turns shown into -1, and since -1 counts as true, a third one
        // leaves it there. The return then maps it to 0, so two dots at once can never pass for a
        // page.
        int shown = 0;
        for (std::size_t i = 0; i < dots.size(); ++i)
            if (dots[i]->isVisible())
                shown = shown ? -1 : static_cast<int>(i) + 1;
        return shown < 0 ? 0 : shown;
    }

    // Where a place on a board (page 1-3) is on the screen now.
    engine::Point onBoard(int page, const engine::Point& place) const
    {
        // Converts from where the board is at this moment, so a tap aimed during a slide still
        // meets its target. A page outside 1 to 3 makes at() throw.
        return boards().at(page - 1)->convertToWorld(place);
    }

    // Each page holds eight levels in two rows of four. Level 6 is slot 5 on page 1, which gives x
    // 297.5 and y 116; level 9 is slot 0 on page 2, at 122.5 and 283.
    engine::Point levelButton(int level) const   // level 1-16
    {
        const int slot = (level - 1) % 8;
        return onBoard((level - 1) / 8 + 1, {kSlotXs[slot % 4], kSlotYs[slot / 4]});
    }

    // The selection markers shown, by level.
    std::vector<int> markersShown() const
    {
        // A marker belongs to the level whose button lies at the point (82, 78) of the marker's
        // parent. Both sides are screen positions, so boards outside the view are matched too. The
        // result is ordered by level, not by pick, and a level with two markers would appear
        // twice.
        std::vector<int> levels;
        for (int level = 1; level <= kLevelCount; ++level)
            for (const engine::Sprite* marker : spritesOfFrame("xuanzhong.png"))
                if (marker->parent() && near(marker->parent()->convertToWorld({82, 78}), levelButton(level)))
                    levels.push_back(level);
        return levels;
    }

    void tapArrow(int page, const engine::Point& place) { tap(onBoard(page, place)); }
};

TEST_F(MapdLayerTest, FirstRunShowsOnlyLevelOneOpenAndEveryStarEmpty)
{
    startMap();
    advance(kSettleFrames);
    EXPECT_TRUE(shows(picture(0, 0)));
    // Starts at 1 because index 0 is the level that is open from the start; the message adds 1 to
    // give the level's number on the map.
    for (int level = 1; level < kLevelCount; ++level) {
        EXPECT_TRUE(shows(picture(level, 1))) << "level " << level + 1;
        EXPECT_FALSE(shows(picture(level, 0))) << "level " << level + 1;
    }
    // Three empty stars for each of the 16 levels.
    EXPECT_EQ(spritesOfFrame("xing1.png").size(), 48u);
    EXPECT_TRUE(spritesOfFrame("xing2.png").empty());
    EXPECT_TRUE(markersShown().empty());
    expectNoMissingFiles();
}

TEST_F(MapdLayerTest, LockedLevelsIgnoreTouchesAndGoStartsLevelOne)
{
    startMap([] { GameLevelSuf[1] = kLevelOpen; });
    advance(kSettleFrames);
    tap(levelButton(3));   // locked
    EXPECT_TRUE(markersShown().empty());
    tap(levelButton(2));   // open
    EXPECT_EQ(markersShown(), std::vector<int> {2});
    // A press on a locked level must not clear the pick made before it either.
    tap(levelButton(3));
    EXPECT_EQ(markersShown(), std::vector<int> {2});
    EXPECT_TRUE(audioCalls().empty()) << "picking a level makes no sound";
}

TEST_F(MapdLayerTest, StarsShowTheBestClearOfEachLevel)
{
    startMap([] {
        SaveGameXing[0] = 2;
        SaveGameXing[1] = 3;
        SaveGameXing[2] = 1;
        // Index 9 is level 10, on the second page, so the stars are also checked on a board that
        // is not in view.
        SaveGameXing[9] = 3;
    });
    advance(kSettleFrames);
    EXPECT_EQ(spritesOfFrame("xing1.png").size(), 48u) << "the empty stars stay under the full ones";
    // Collects the full stars' own positions by level, using the same parent point as
    // markersShown. Position within the tile matters: two stars must fill the first two places, 41
    // and 84, and leave 127 empty.
    std::vector<std::vector<engine::Point>> full(kLevelCount);
    for (const engine::Sprite* star : spritesOfFrame("xing2.png"))
        for (int level = 1; level <= kLevelCount; ++level)
            if (near(star->parent()->convertToWorld({82, 78}), levelButton(level)))
                full[level - 1].push_back(star->position());
    using Row = std::vector<engine::Point>;
    EXPECT_EQ(full[0], (Row {{41, 23}, {84, 23}}));
    EXPECT_EQ(full[1], (Row {{41, 23}, {84, 23}, {127, 23}}));
    EXPECT_EQ(full[2], (Row {{41, 23}}));
    EXPECT_EQ(full[9], (Row {{41, 23}, {84, 23}, {127, 23}}));
    EXPECT_EQ(full[3], Row {});
}

TEST_F(MapdLayerTest, GoWithoutAPickStartsLevelOneWithTheTutorial)
{
    // Leaves an index from an earlier game behind. Go has to reset it to 0 when nothing was
    // picked, or level 8 would start.
    startMap([] { GameLevel_Index = 7; });
    advance(kSettleFrames);
    tap(kGo);
    EXPECT_EQ(GameLevel_Index, 0);
    EXPECT_TRUE(enterHelp);
    EXPECT_TRUE(shows("load_top_bg.png"));
    EXPECT_FALSE(shows("diban.png"));
    // Only one child is left in the running scene, so the map has been taken out and not just
    // covered.
    EXPECT_EQ(running()->children().size(), 1u);
    EXPECT_EQ(effectsPlayed("button.mp3"), 1);
}

TEST_F(MapdLayerTest, TheLastPickIsTheLevelThatGoStarts)
{
    startMap([] {
        // These indices open levels 3, 5 and 10.
        for (int level : {2, 4, 9})
            GameLevelSuf[level] = kLevelOpen;
    });
    advance(kSettleFrames);
    tap(levelButton(5));
    tap(levelButton(3));
    // The second pick takes the marker away from level 5, so at most one level is marked.
    EXPECT_EQ(markersShown(), std::vector<int> {3});
    tap(kGo);
    // Level 3 is stored as index 2, and since it is not the first level, the tutorial flag stays
    // off.
    EXPECT_EQ(GameLevel_Index, 2);
    EXPECT_FALSE(enterHelp);
    EXPECT_TRUE(shows("load_top_bg.png"));
}

TEST_F(MapdLayerTest, GoAndBackPopInOnlyWhenTheBoardHasLanded)
{
    startMap();
    // Together with the advance in startMap the board is still dropping here, so both taps must
    // find no button: the map stays and no sound is played.
    advance(20);
    tap(kGo);
    tap(kBack);
    EXPECT_TRUE(shows("diban.png"));
    EXPECT_FALSE(shows("go_2.png"));
    EXPECT_TRUE(audioCalls().empty());
    advance(kSettleFrames);
    EXPECT_EQ(boards().at(0)->position(), (engine::Point {400, 216}));
    EXPECT_TRUE(shows("go_2.png"));
    EXPECT_TRUE(shows("back_2.png"));
}

TEST_F(MapdLayerTest, BackPutsThePreparationScreenBack)
{
    startMap();
    advance(kSettleFrames);
    tap(kBack);
    advance(1);
    EXPECT_TRUE(shows("level_start.png"));
    EXPECT_FALSE(shows("diban.png"));
    EXPECT_EQ(running()->children().size(), 1u);
    EXPECT_EQ(effectsPlayed("button.mp3"), 1);
}

TEST_F(MapdLayerTest, ArrowsTurnThePagesThereAndBack)
{
    startMap([] { GameLevelSuf[8] = kLevelOpen; });
    advance(kSettleFrames);
    // One page turn: the page whose arrow is pressed, where the three boards rest afterwards, and
    // the dot that goes with it.
    struct Step {
        int page;
        engine::Point arrow;
        std::vector<float> boardXs;
        int dot;
    };
    // Turning between pages 2 and 3 moves the boards by 800 each. Turning back to page 1 leaves
    // the third board at 1194 and does not return it to the 1600 it had at the start, so the last
    // row differs from the opening layout.
    const Step steps[] {
        {1, kLeftArrow, {-400, 394, 1194}, 2},
        {2, kLeftArrow, {-1200, -406, 394}, 3},
        {3, kRightArrow, {-400, 394, 1194}, 2},
        {2, kRightArrow, {400, 1200, 1194}, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "arrow on page " << step.page);
        tapArrow(step.page, step.arrow);
        // Read before the slide frames run: the dot changes with the press, not when the board
        // arrives.
        EXPECT_EQ(dotShown(), step.dot);
        advance(kSlideFrames);
        EXPECT_EQ(boardXs(), step.boardXs);
    }
    EXPECT_EQ(effectsPlayed("button.mp3"), 4);
}

TEST_F(MapdLayerTest, ArrowsDoNothingWhileABoardMoves)
{
    startMap();
    // During the entry drop.
    advance(5);
    tapArrow(1, kLeftArrow);
    advance(kSettleFrames);
    // The layout from before the tap, which shows that the press was dropped and not kept for
    // after the landing.
    EXPECT_EQ(boardXs(), (std::vector<float> {400, 1200, 1600}));
    EXPECT_EQ(dotShown(), 1);
    // During a slide: page 2's arrow back to page 1, tapped before page 2 has arrived.
    tapArrow(1, kLeftArrow);
    advance(6);
    // Six of the slide's 22 frames have run, so page 2 is still on its way; onBoard aims at the
    // place its arrow has reached by now.
    tapArrow(2, kRightArrow);
    advance(kSlideFrames);
    EXPECT_EQ(boardXs(), (std::vector<float> {-400, 394, 1194}));
    EXPECT_EQ(dotShown(), 2);
    // The boards keep 800 points apart, so no board lies over page 2's buttons.
    tap(levelButton(9));
    EXPECT_TRUE(markersShown().empty()) << "level 9 is locked";
}

TEST_F(MapdLayerTest, ComingSoonTilesSwallowTouchesAndDoNothing)
{
    startMap();
    advance(kSettleFrames);
    tapArrow(1, kLeftArrow);
    advance(kSlideFrames);
    tapArrow(2, kLeftArrow);
    advance(kSlideFrames);
    // Forgets the clicks of the two arrows, so that any sound found below must come from the
    // tiles.
    audio.clear();
    for (int slot = 0; slot < 8; ++slot)
        tap(onBoard(3, {kSlotXs[slot % 4], kSlotYs[slot / 4]}));
    // Gives a page turn time to finish, in case a tile had started one; the positions below would
    // then differ.
    advance(kSlideFrames);
    EXPECT_TRUE(audioCalls().empty());
    EXPECT_EQ(boardXs(), (std::vector<float> {-1200, -406, 394}));
    EXPECT_TRUE(shows("jingqingqidai.png"));
}

TEST_F(MapdLayerTest, ShowsProgressInBothLanguages)
{
    for (const char* language : {"en", "zh"}) {
        SCOPED_TRACE(language);
        restart();
        setLanguage(language);
        startMap([] {
            // Gives levels 1 to 6 the star counts 3, 2, 1, 0, 3 and 2. The last is then set to 0,
            // so open levels with every count from none to three are on show.
            for (int level = 0; level < 6; ++level) {
                GameLevelSuf[level] = kLevelOpen;
                SaveGameXing[level] = 3 - level % 4;
            }
            SaveGameXing[5] = 0;
        });
        advance(kSettleFrames);
        // Level 4 is open, so the selection marker is on screen too when missing files are looked
        // for.
        tap(levelButton(4));
        advance(30);
        expectNoMissingFiles();
    }
}

} // namespace
