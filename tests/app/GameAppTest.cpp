/*
 * Runs the application shell against a scratch store, an audio log and a recording renderer, from
 * launch through background and foreground to exit. Some tests launch a GameApp through the engine
 * and step frames by hand; others call GameOpenInit or the key mapping directly. Saved state,
 * switches and the frame cache are globals, so a test sets the values it depends on before it
 * acts.
 */
#include "AppFixture.h"

#include "app/GameApp.h"
#include "app/GameOpenInit.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

class GameAppTest : public app_test::AppFixture {};

TEST_F(GameAppTest, LaunchStartsTheMusicLoadsTheStoreAndRunsAScene)
{
    GameApp app;
    engine::Engine& engine = engine::Engine::shared();
    engine.setApplication(&app);
    ASSERT_TRUE(engine.launch());

    EXPECT_EQ(engine.frameInterval(), 1.0 / 60.0);
    EXPECT_EQ(engine.designSize().width, 800.0f);
    EXPECT_EQ(engine.designSize().height, 480.0f);
    // The list is compared in order, so the preload has to be logged before the tune starts.
    EXPECT_EQ(audioCalls(), (Calls {"preload music.mp3", "music music.mp3 loop"}));
    // The scratch store starts with no saved key, so launch takes the first-run path and writes
    // the marker together with the starting gold.
    EXPECT_TRUE(engine::Settings::shared().getBool("tulvex"));
    EXPECT_EQ(engine::Settings::shared().getInt("GameMoney"), 40000);
    EXPECT_TRUE(getLanguageData);

    for (int i = 0; i < 5; ++i)
        engine.frame();
    ASSERT_NE(engine.runningScene(), nullptr);
    EXPECT_EQ(renderer.framesDrawn(), 5u);
}

TEST_F(GameAppTest, StartUpReadsTheSavedStateAndResetsTheSwitches)
{
    writeStore("bool tulvex true\nint GameMoney 1234\nint GameGun_Index 1\nint shop_button_index1 0\n"
               "int shop_button_index0 1\nint shop_button_index2 2\n");
    // The switches start as true so that the checks below can only pass if start-up really clears
    // them.
    MOUNT_SOUND = true;
    MOUNT_MUSIC = true;
    enterHelp = true;
    GameOpenInit();
    EXPECT_EQ(GameMoney, 1234);
    EXPECT_EQ(GameGun_Index, 1);
    EXPECT_FALSE(MOUNT_SOUND);
    EXPECT_FALSE(MOUNT_MUSIC);
    EXPECT_FALSE(enterHelp);
}

// The current gun at start: the highest of slots 0-2 in use, else the saved one.
struct GunCase {
    std::array<int, 4> gunStates;
    int saved;
    int expected;
};

class StartGunTest : public app_test::AppFixture, public ::testing::WithParamInterface<GunCase> {};

TEST_P(StartGunTest, ChoosesTheHighestGunInUseAmongTheFirstThree)
{
    const GunCase& c = GetParam();
    std::string store = "bool tulvex true\nint GameGun_Index " + std::to_string(c.saved) + "\n";
    for (int i = 0; i < 4; ++i)
        store += "int shop_button_index" + std::to_string(i) + " " + std::to_string(c.gunStates[i]) + "\n";
    // These slots are in use in every case, so a search that ran past the guns would choose a
    // wrong index.
    store += "int shop_button_index4 0\nint shop_button_index5 0\nint shop_button_index6 0\n";   // never guns
    writeStore(store);
    GameOpenInit();
    EXPECT_EQ(GameGun_Index, c.expected);

    // The same states go straight to the choosing function, so the rule is checked both through
    // the store and without it.
    std::array<int, kShopSlotCount> slots {};
    std::copy(c.gunStates.begin(), c.gunStates.end(), slots.begin());
    slots[4] = slots[5] = slots[6] = kSlotInUse;
    EXPECT_EQ(startGunChoice(slots, c.saved), c.expected);
}

// State 0 is a gun in use. In {0, 1, 0, 2} slots 0 and 2 qualify and 2 is chosen; in {1, 1, 1, 0}
// only slot 3 does, which is not searched, so the saved 3 is kept.
INSTANTIATE_TEST_SUITE_P(Table, StartGunTest, ::testing::Values(
    GunCase {{1, 1, 0, 1}, 0, 2},
    GunCase {{0, 1, 0, 2}, 0, 2},     // the higher index wins
    GunCase {{1, 1, 1, 0}, 3, 3},     // only gun 3 in use: the saved value stays
    GunCase {{1, 2, 2, 0}, 0, 0},
    GunCase {{0, 0, 0, 0}, 3, 2},
    GunCase {{0, 2, 2, 2}, 1, 0},
    GunCase {{1, 0, 1, 1}, 3, 1}));

TEST_F(GameAppTest, AnExactFitSurfaceStretchesTheDesignArea)
{
    engine::Engine& engine = engine::Engine::shared();
    // 1280 / 800 is 1.6 and 720 / 480 is 1.5, so the two axes scale differently and no border is
    // left.
    engine.setSurfaceSize(1280, 720);
    const engine::Point centre = engine.surfaceToDesign(640, 360);
    EXPECT_FLOAT_EQ(centre.x, 400);
    EXPECT_FLOAT_EQ(centre.y, 240);
    // Surface y runs down and design y runs up: 160 / 1.6 gives x 100, and the bottom row 720
    // gives y 0.
    const engine::Point p = engine.surfaceToDesign(160, 720);   // 1.6 across, 1.5 down
    EXPECT_FLOAT_EQ(p.x, 100);
    EXPECT_FLOAT_EQ(p.y, 0);
    const engine::Point q = engine.surfaceToDesign(1280, 0);
    EXPECT_FLOAT_EQ(q.x, 800);
    EXPECT_FLOAT_EQ(q.y, 480);
}

TEST_F(GameAppTest, BackgroundPausesTheTuneAndStopsTheLoopForegroundRestartsBoth)
{
    GameApp app;
    engine::Engine& engine = engine::Engine::shared();
    engine.setApplication(&app);
    ASSERT_TRUE(engine.launch());
    engine.frame();
    // An effect is playing when the game goes to the background, so a pause that also reached
    // effects would show in the log.
    engine.audio().effect("shel_0.mp3");
    audio.clear();

    engine.enterBackground();
    EXPECT_FALSE(engine.isAnimating());
    EXPECT_EQ(engine.audio().tune(), engine::Audio::Tune::Paused);
    EXPECT_EQ(audioCalls(), Calls {"pause"});   // the playing effect is left alone

    audio.clear();
    engine.enterForeground();
    EXPECT_TRUE(engine.isAnimating());
    EXPECT_EQ(engine.audio().tune(), engine::Audio::Tune::Playing);
    EXPECT_EQ(audioCalls(), Calls {"resume"});

    app.destroyed();
    EXPECT_TRUE(engine.audio().ended());
}

TEST_F(GameAppTest, ExitAppEndsTheEngineAtTheEndOfTheFrame)
{
    GameApp app;
    engine::Engine& engine = engine::Engine::shared();
    engine.setApplication(&app);
    ASSERT_TRUE(engine.launch());
    engine.frame();
    exitApp();
    // exitApp only asks for the end. The frame in progress may still use the scene, so the engine
    // tears down when the next frame finishes.
    EXPECT_FALSE(engine.hasEnded());
    engine.frame();
    EXPECT_TRUE(engine.hasEnded());
    EXPECT_EQ(engine.runningScene(), nullptr);
    EXPECT_TRUE(engine.audio().ended());
}

TEST_F(GameAppTest, HeldKeysTouchTheMiddleOfTheScopeButtonsOnceTheirAtlasIsLoaded)
{
    GameApp app;
    // Reduces each key touch to its key and point; the points are asked for anew on each call, so
    // a later atlas changes the result.
    const auto points = [&app] {
        std::vector<std::pair<std::string, engine::Point>> out;
        for (const engine::KeyTouch& k : app.keyTouches())
            out.emplace_back(k.key, k.point());
        return out;
    };
    using Points = std::vector<std::pair<std::string, engine::Point>>;
    // No atlas of the game loaded: the pack's usual sizes.
    EXPECT_EQ(points(), (Points {{"Shift", {55, 55}}, {"Space", {729, 71}}}));

    engine::Image blank {64, 64, std::vector<uint8_t>(64 * 64 * 4, 255)};
    engine::Ref<engine::Texture> texture(engine::Texture::create(blank));
    // The point follows the frame's size. 40 by 30 gives (20 - 5, 15 - 5) = (15, 10), and 60 by 50
    // below gives (653 + 30, 25 - 5) = (683, 20).
    engine::FrameCache::shared().add("huxi_0.png", engine::SpriteFrame::create(texture.get(), {0, 0, 40, 30}));
    engine::FrameCache::shared().add("hit_0.png", engine::SpriteFrame::create(texture.get(), {0, 0, 60, 50}));
    EXPECT_EQ(points(), (Points {{"Shift", {15, 10}}, {"Space", {683, 20}}}));
    // The cache is shared by the whole process, so frames left here would change the sizes seen by
    // later tests.
    engine::FrameCache::shared().clear();
}

TEST_F(GameAppTest, TheFactoryMakesAGameApp)
{
    // The counter runs across all tests in the process, so only its growth is compared.
    const int before = GameApp::instancesCreated();
    std::unique_ptr<engine::Application> app = createGameApplication();
    EXPECT_NE(dynamic_cast<GameApp*>(app.get()), nullptr);
    EXPECT_EQ(GameApp::instancesCreated(), before + 1);
}

} // namespace
