// The game fixture itself: touches reach the screen, misses are caught, pictures are real.
#include "support/GameFixture.h"

#include "app/LanguageVariant.h"
#include "app/ScreenKit.h"
#include "app/SceneChange.h"
#include "app/HostBridge.h"
#include "engine/core/Files.h"
#include "engine/core/Notifications.h"
#include "engine/core/Settings.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "state/GameState.h"
#include "state/Global.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A small screen: the preparation atlas's start button at (600, 100) that sends a host command,
// and the preparation background below it.
class ProbeLayer : public engine::Layer {
public:
    static ProbeLayer* create() { return engine::makeAutoreleased<ProbeLayer>(); }
    // Leaves two traces, a count and a host command, so a test can check the button's callback and
    // the host log separately.
    void onStart(engine::Node*) { ++starts; setSMS(kHostPlay); }

    int starts = 0;

protected:
    // Lets the engine's factory reach the protected constructor.
    friend struct engine::Factory;
    ProbeLayer()
    {
        // The atlas comes first because the button below takes its pictures from it by frame name.
        engine::FrameCache::shared().addAtlas(localizedName("Level_bt.plist"));
        engine::Sprite* background = engine::Sprite::create(localizedName("select_bg.jpg"));
        // Anchored at its corner, the picture extends from the origin instead of being centred on
        // it. Being added before the menu, it lies under the button.
        background->setAnchorPoint({0, 0});
        addChild(background);
        engine::Menu* start = kit::oneButtonMenu("level_start.png", "level_start_1.png", {this, &ProbeLayer::onStart});
        start->setPosition(600, 100);
        addChild(start);
    }
};

class GameFixtureTest : public game_test::GameFixture {
protected:
    ProbeLayer* startProbe()
    {
        start(kit::sceneWith<ProbeLayer>);
        // The cast relies on sceneWith making the layer the scene's first child. No frame has run
        // yet when the probe is returned, so tests advance one themselves.
        return static_cast<ProbeLayer*>(engine().runningScene()->children().front().get());
    }
};

TEST_F(GameFixtureTest, ATapOnAFrameReachesItsButton)
{
    ProbeLayer* probe = startProbe();
    advance(1);
    EXPECT_TRUE(shows("level_start.png"));
    EXPECT_FALSE(shows("level_start_1.png")) << "the pressed picture is hidden until pressed";
    // In English localizedName turns select_bg.jpg into select_bg_y.jpg; the Chinese case is
    // tested further down.
    EXPECT_TRUE(shows("select_bg_y.jpg"));

    ASSERT_TRUE(tapFrame("level_start.png"));
    EXPECT_EQ(probe->starts, 1);
    const Lines audio = audioLines();
    ASSERT_FALSE(audio.empty());
    // The sound and the command must carry the frame in which the touch ended. One frame is
    // advanced, the press runs the second and the release the third, so the line expected is "3
    // effect button.mp3".
    EXPECT_EQ(audio.back(), std::to_string(engine().frameNumber()) + " effect button.mp3");
    EXPECT_EQ(hostCommands(), (Lines {std::to_string(engine().frameNumber()) + " setSMS 203"}));
    expectNoMissingFiles();
}

TEST_F(GameFixtureTest, AHeldTouchShowsThePressedPictureUntilReleased)
{
    ProbeLayer* probe = startProbe();
    advance(1);
    press({600, 100});
    EXPECT_TRUE(shows("level_start_1.png"));
    EXPECT_FALSE(shows("level_start.png"));
    // The button acts when the touch ends, not when it begins, so holding it must not count as a
    // start.
    EXPECT_EQ(probe->starts, 0);
    release({600, 100});
    EXPECT_EQ(probe->starts, 1);
    EXPECT_TRUE(shows("level_start.png"));
}

TEST_F(GameFixtureTest, NothingShowingTheNameFailsTheTap)
{
    startProbe();
    advance(1);
    // The macro catches the failure and requires its message to contain the name. By contrast,
    // shows only answers false for an unknown name and adds no failure.
    EXPECT_NONFATAL_FAILURE(tapFrame("level_back.png"), "level_back.png");
    EXPECT_FALSE(shows("no_such_frame.png"));
}

TEST_F(GameFixtureTest, AMissingFrameOrFileFailsExpectNoMissingFiles)
{
    startProbe();
    advance(1);
    // Nothing may be missing yet, so that the failures below come from the cases alone.
    expectNoMissingFiles();

    struct Case {
        const char* what;
        void (*ask)();
    };
    const Case cases[] = {
        {"frame_nobody_drew.png", [] { engine::Sprite::createWithFrameName("frame_nobody_drew.png"); }},
        {"picture_nobody_drew.png", [] { engine::Sprite::create("picture_nobody_drew.png"); }},
        {"button_nobody_drew.png", [] { kit::button("button_nobody_drew.png", "", {}); }},
    };
    for (const Case& c : cases) {
        // The macro accepts exactly one failure. A name left over from the case before would add a
        // second one and fail the check.
        engine::Files::shared().clearRecord();
        c.ask();
        EXPECT_NONFATAL_FAILURE(expectNoMissingFiles(), c.what);
    }
}

TEST_F(GameFixtureTest, TheLanguageChoosesThePictures)
{
    // Must come before startProbe, because the pictures are chosen while ProbeLayer is being
    // built.
    setLanguage("zh");
    startProbe();
    advance(1);
    EXPECT_FALSE(getLanguageData);
    EXPECT_TRUE(shows("select_bg.jpg"));
    EXPECT_FALSE(shows("select_bg_y.jpg"));
    expectNoMissingFiles();
}

TEST_F(GameFixtureTest, EveryFrameDrawsTheRunningScene)
{
    startProbe();
    advance(2);
    // start draws nothing itself, so the count equals the two frames advanced.
    EXPECT_EQ(renderer.framesDrawn(), 2u);
    EXPECT_GE(renderer.recorded().size(), 4u) << "the background and the button, two triangles each";
}

TEST_F(GameFixtureTest, StartRunsGameOpenInitOnAFreshStore)
{
    startProbe();
    // No frame has been advanced, so these calls come from the start itself.
    EXPECT_EQ(audioCalls(), (Lines {"preload music.mp3", "music music.mp3 loop"}));
    // Looks in the file as well as in the store, so a value that was set but not written out fails
    // the test.
    EXPECT_NE(storeText().find("int GameMoney 40000\n"), std::string::npos);
    EXPECT_EQ(settings().getInt("GameMoney"), 40000);
}

TEST_F(GameFixtureTest, ResettingPutsEverySingletonBack)
{
    startProbe();
    advance(1);
    GameMoney = 7;
    getLanguageData = false;
    // Any non-null address serves, as the pointer is only compared with null and not followed.
    Global::instance()->levelLayer = reinterpret_cast<LevelLayer*>(this);
    engine::Settings::shared().setInt("GameMoney", 7);
    int notified = 0;
    engine::Notifications::shared().observe("ping", [&](const std::string&) { ++notified; });
    engine::Platform::shared().fixDate({2030, 1, 2});
    engine::Platform::shared().setLanguage("zh");
    engine().pause();
    // Leaves an entry in the lookup record, so the check that the record is empty has something to
    // prove.
    engine::Sprite::create("nowhere.png");

    resetSingletons();
    EXPECT_EQ(GameMoney, kStartMoney);
    EXPECT_EQ(Global::instance()->levelLayer, nullptr);
    EXPECT_EQ(engine().runningScene(), nullptr);
    EXPECT_FALSE(engine().isPaused());
    EXPECT_EQ(engine().frameNumber(), 0u);
    EXPECT_EQ(engine::FrameCache::shared().size(), 0u);
    EXPECT_EQ(engine::TextureCache::shared().size(), 0u);
    EXPECT_TRUE(engine::Files::shared().record().empty());
    EXPECT_TRUE(engine::Files::shared().roots().empty());
    EXPECT_FALSE(engine::Settings::shared().has("GameMoney"));
    EXPECT_EQ(engine::Settings::shared().file(), "");
    // Posted after the reset: an observer that had survived would raise notified to 1.
    engine::Notifications::shared().post("ping");
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(engine::Platform::shared().today(), game_test::kTestDate);
    EXPECT_EQ(engine::Platform::shared().language(), "en");
}

} // namespace
