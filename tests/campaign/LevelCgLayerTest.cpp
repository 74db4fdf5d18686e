// The mission briefing, and the roads of the result screens that lead into it (those screens are
// pressed here as a player presses them).
#include "CampaignFixture.h"

#include "app/Screens.h"
#include "battle/GameOverLayer.h"
#include "battle/GameSuccessLayer.h"
#include "engine/core/Platform.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "state/GameState.h"
#include "state/NumberLabel.h"

#include <functional>
#include <set>
#include <string>

namespace {

// Places touched in screen points. kGo is the briefing's own button, and the next three lie where
// the map and the preparation screen have theirs, so a tap there shows whether a screen under the
// briefing still answers.
const engine::Point kGo {400, 80};
const engine::Point kMapGo {250.5f, 446.5f};
const engine::Point kMapBack {81.5f, 446.5f};
const engine::Point kPreparationStart {255, 398};
// Frames counted from the end of startBriefing until the go button replaces the loading picture.
constexpr int kFramesToGo = 200;
constexpr int kFadeFrames = 30;   // the 0.4 s fade and a few frames

// Each test builds the briefing directly through startBriefing, or reaches it from a result screen
// through startResult and a tap. It then counts frames and reads pictures, labels and the audio
// log.
class LevelCgLayerTest : public campaign_test::CampaignFixture {
protected:
    // The briefing over an empty scene, for GameLevel_Index as setup leaves it.
    void startBriefing(const std::function<void()>& setup = [] {})
    {
        // The layer has to be made inside the factory: startAfter runs setup first, so the level
        // index is already set when the briefing is built.
        startAfter(setup, [] {
            engine::Scene* scene = engine::Scene::create();
            scene->addChild(screens::briefingLayer());
            return scene;
        });
        // Drops the sounds of starting up, so that the tests can expect an empty log or exact
        // counts.
        audio.clear();
    }

    // The briefing picture shown: its number, or -1.
    int pictureShown() const
    {
        // A second picture turns the result into 100, so two briefings shown together fail the
        // checks for 11 and for the range 0 to 11.
        int shown = -1;
        for (int n = 0; n <= 11; ++n)
            if (shows("str_" + std::to_string(n) + ".png"))
                shown = shown < 0 ? n : 100;
        return shown;
    }

    // Plain static functions returning the base type, because startResult takes a function pointer
    // of exactly that shape.
    static engine::Layer* failure() { return GameOverLayer::create(); }
    static engine::Layer* success() { return GameSuccessLayer::create(10); }
};

TEST_F(LevelCgLayerTest, SomeLevelsAlwaysShowPictureElevenAndOthersOneOfTwelve)
{
    for (int level : {6, 8, 13}) {
        SCOPED_TRACE(level);
        // One visit could show picture 11 by luck even if it were drawn at random, so each level
        // is visited five times.
        for (int visit = 0; visit < 5; ++visit) {
            restart();
            startBriefing([&] { GameLevel_Index = level; });
            EXPECT_EQ(pictureShown(), 11);
        }
    }
    std::set<int> seen;
    for (int visit = 0; visit < 60; ++visit) {
        restart();
        // A different seed for each visit, 1 to 60, set before the briefing is built because that
        // is when the picture is drawn. Fixed seeds make the sequence of draws repeatable.
        engine::Platform::shared().seedRandom(visit + 1);
        startBriefing([] { GameLevel_Index = 0; });
        const int shown = pictureShown();
        ASSERT_GE(shown, 0);
        ASSERT_LE(shown, 11);
        seen.insert(shown);
    }
    // At least seven different pictures out of twelve must turn up in the sixty visits.
    EXPECT_GT(seen.size(), 6u) << "level 1 draws its picture at random";
    expectNoMissingFiles();
}

// The objective: the level's enemies and its clock at the chosen difficulty, as the HUD starts it.
TEST_F(LevelCgLayerTest, TheObjectiveShowsTheEnemiesAndTheClockOfTheChosenDifficulty)
{
    struct Case {
        int level, difficulty;
        const char* enemies;
        const char* seconds;
    };
    // Difficulty 2 gives level 0 a clock of 120 instead of 200, which is 0.6 of it. Index 99
    // expects the 180 enemies of level 15, and its 2100 seconds at difficulty 0 match that level's
    // 1260 by the same 0.6.
    for (const Case& c : {Case {0, 0, "14", "200"}, Case {0, 2, "14", "120"}, Case {9, 1, "110", "1120"},
                          Case {15, 2, "180", "1260"}, Case {99, 0, "180", "2100"}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " difficulty " << c.difficulty);
        startBriefing([&] {
            GameLevel_Index = c.level;
            GameDifficulty = c.difficulty;
        });
        advance(1);
        EXPECT_EQ(label(kTagBriefingEnemies), c.enemies);
        EXPECT_EQ(label(kTagBriefingSeconds), c.seconds);
        EXPECT_TRUE(shows("caption/objective_enemies_y.png"));
        EXPECT_TRUE(shows("caption/objective_time_y.png"));
    }
    expectNoMissingFiles();
}

TEST_F(LevelCgLayerTest, GoButtonComesOnTheTwoHundredthFrame)
{
    startBriefing([] { GameLevel_Index = 3; });
    advance(kFramesToGo - 1);
    EXPECT_FALSE(shows("m_entr.png"));
    EXPECT_TRUE(shows("loading.png"));
    advance(1);
    EXPECT_TRUE(shows("m_entr.png"));
    EXPECT_FALSE(shows("loading.png"));
}

TEST_F(LevelCgLayerTest, NoTouchStartsTheLevelBeforeTheButton)
{
    // Level 3 leaves the tutorial out of the way, so go leads straight on to the next scene.
    startBriefing([] { GameLevel_Index = 3; });
    engine::Scene* briefing = running();
    advance(kFramesToGo - 3);
    // The tap takes two frames, 198 and 199, so it ends just before the button appears. The wait
    // that follows passes frame 200, which is why the same tap works the second time.
    tap(kGo);   // its second frame is the 199th
    advance(kFadeFrames);
    EXPECT_EQ(running(), briefing);
    EXPECT_TRUE(audioCalls().empty());
    tap(kGo);
    EXPECT_EQ(effectsPlayed("gogogo_0.mp3"), 1);
    advance(kFadeFrames);
    EXPECT_NE(running(), briefing);
    EXPECT_FALSE(shows("load_top_bg.png"));
}

TEST_F(LevelCgLayerTest, WithTheTutorialDueGoShowsTheHelpPages)
{
    startBriefing([] {
        GameLevel_Index = 0;
        enterHelp = true;
    });
    engine::Scene* briefing = running();
    advance(kFramesToGo);
    tap(kGo);
    advance(1);
    EXPECT_EQ(running(), briefing);
    EXPECT_FALSE(shows("load_top_bg.png"));
    // A single child means that the help pages have taken the briefing's place in the same scene
    // instead of lying over it.
    EXPECT_EQ(running()->children().size(), 1u);
    EXPECT_EQ(effectsPlayed("gogogo_0.mp3"), 1);
    EXPECT_EQ(effectsPlayed("button.mp3"), 0);
}

TEST_F(LevelCgLayerTest, ShowsWaitingAndReadyInBothLanguages)
{
    for (const char* language : {"en", "zh"}) {
        SCOPED_TRACE(language);
        restart();
        setLanguage(language);
        // Level 6 has a fixed picture, so the files loaded do not depend on a draw.
        startBriefing([] { GameLevel_Index = 6; });
        advance(60);
        // 260 frames in total pass the 200th, so both the waiting and the ready pictures have been
        // asked for before the check for missing files.
        advance(kFramesToGo);
        expectNoMissingFiles();
    }
}

// Level 6 is used because its picture is fixed at 11, which makes its briefing recognisable.
TEST_F(LevelCgLayerTest, RetryKeepsTheLevelAndShowsOnlyItsBriefing)
{
    startResult(6, failure);
    ASSERT_TRUE(tapFrame("o_fc.png"));
    advance(1);
    EXPECT_EQ(GameLevel_Index, 6);
    EXPECT_EQ(pictureShown(), 11);
    EXPECT_FALSE(shows("level_start.png"));
    ASSERT_EQ(running()->children().size(), 1u);
    // Nothing of the preparation screen answers under the briefing.
    EXPECT_EQ(effectsPlayed("button.mp3"), 1);
    // Forgets the click of the retry button, so that a sound after the next tap can come only from
    // that tap.
    audio.clear();
    tap(kPreparationStart);
    advance(kFadeFrames);
    EXPECT_TRUE(audioCalls().empty());
    EXPECT_TRUE(shows("load_top_bg.png"));
}

TEST_F(LevelCgLayerTest, NextOpensTheMapWithTheNextBriefingAndNoLiveMapUnderIt)
{
    // Starting from level 5 makes the next level 6, whose picture is fixed at 11.
    startResult(5, success);
    ASSERT_TRUE(tapFrame("b_next.png"));
    advance(1);
    EXPECT_EQ(GameLevel_Index, 6);
    EXPECT_EQ(pictureShown(), 11);
    engine::Scene* scene = running();
    EXPECT_EQ(effectsPlayed("button.mp3"), 1);
    audio.clear();
    // The map's go and back have popped in by now, under the opaque briefing.
    advance(60);
    // By now 61 frames have passed, and the taps and the fade keep the total below 200. The
    // briefing's button is not there yet, so a sound or a change of scene would have to come from
    // the map.
    tap(kMapGo);
    tap(kMapBack);
    advance(kFadeFrames);
    EXPECT_EQ(running(), scene);
    EXPECT_EQ(GameLevel_Index, 6);
    EXPECT_FALSE(enterHelp);
    EXPECT_TRUE(audioCalls().empty());
    EXPECT_TRUE(shows("load_top_bg.png"));
    // The two children are the map and the briefing over it.
    EXPECT_EQ(running()->children().size(), 2u);
    // The briefing's own button stays in front of its wall.
    advance(kFramesToGo);
    tap(kGo);
    EXPECT_EQ(effectsPlayed("gogogo_0.mp3"), 1);
}

} // namespace
