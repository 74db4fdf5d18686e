// The battlefield: waves, the win, the zoom into the scope and back, the sway.
#include "LevelFixture.h"

#include "engine/Engine.h"
#include "engine/core/Files.h"

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

namespace {

using battle_test::LevelFixture;
using battle_test::kZoomFrames;

// Drives the battlefield through the fixture and checks it frame by frame. One group of tests
// kills wave after wave and measures the gaps between the last death, the next wave, the healing
// and the win; another sends touches and tilt and reads the scale and position of the view; the
// rest follow the red flash and the radio voices. Time passes only through advance and the touch
// helpers, so the exact counts hold only if the order of the calls is kept.
class ScreenLayerTest : public LevelFixture {};

TEST_F(ScreenLayerTest, LevelOneComesInWavesOfFiveFiveAndFourAndIsWon61FramesAfterTheLastDeath)
{
    startLevel(0);
    advance(1);
    ASSERT_TRUE(waitForWave());
    EXPECT_EQ(engine().frameNumber(), 61u);
    std::vector<std::size_t> waves;
    std::vector<unsigned long> cleared, arrived {engine().frameNumber()};
    for (int wave = 0; wave < 3; ++wave) {
        waves.push_back(enemies().size());
        killField();
        const unsigned long empty = waitForEmptyField();
        ASSERT_NE(empty, 0u);
        // waitForEmptyField returns the current frame without advancing further, so the waits that
        // follow are counted from the death itself.
        cleared.push_back(empty);
        if (wave < 2) {
            ASSERT_TRUE(waitForWave(100));
            arrived.push_back(engine().frameNumber());
        }
    }
    EXPECT_EQ(waves, (std::vector<std::size_t> {5, 5, 4}));
    for (std::size_t i = 1; i < arrived.size(); ++i)
        EXPECT_EQ(arrived[i], cleared[i - 1] + 61) << "wave " << i;

    // The helicopter: 2 frames into the level, 2 after each clearing, and 32 after the last,
    // when the empty-field wave call (31 frames after) has come and gone.
    const std::vector<unsigned long> expected {2, cleared[0] + 2, cleared[1] + 2, cleared[2] + 32};
    // Stops exactly 60 frames after the last death, with the level still running; the single
    // advance below then pins the win to frame 61. The subtraction keeps this true however many
    // frames have passed since the field emptied.
    advance(static_cast<int>(cleared[2] + 60 - engine().frameNumber()));
    EXPECT_FALSE(shows("s_dk.png"));
    EXPECT_NE(screen(), nullptr);
    advance(1);
    EXPECT_TRUE(shows("s_dk.png")) << "the success screen 61 frames after the last death";
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(fire(), nullptr);
    EXPECT_EQ(hud(), nullptr);
    EXPECT_EQ(framesOf("zhishengji.mp3"), expected);
    expectNoMissingFiles();
}

TEST_F(ScreenLayerTest, EachWaveHealsTheEmptyFieldCallToo)
{
    startLevel(0);
    advance(1);
    // Half the health is taken before the first wave, and the wave's arrival gives back a tenth:
    // 0.5 becomes 0.6.
    hud()->hurtPlayer(0.5f);
    ASSERT_TRUE(waitForWave());
    EXPECT_FLOAT_EQ(hud()->playerHealth(), 0.6f);
    hud()->heal(1);
    for (int wave = 0; wave < 3; ++wave) {
        killField();
        const unsigned long empty = waitForEmptyField();
        if (wave < 2)
            ASSERT_TRUE(waitForWave(100));
        else {
            // The field is empty now, so no enemy can disturb the number: it stays 0.5 through
            // frame 30 and is 0.6 at frame 31, although that wave call brings no one.
            hud()->hurtPlayer(0.5f);
            advance(static_cast<int>(empty + 30 - engine().frameNumber()));
            EXPECT_FLOAT_EQ(hud()->playerHealth(), 0.5f);
            advance(1);
            EXPECT_FLOAT_EQ(hud()->playerHealth(), 0.6f) << "healed 31 frames after the last death";
            EXPECT_TRUE(enemies().empty());
        }
    }
}

TEST_F(ScreenLayerTest, EnemiesWhoseSpritesCannotBeLoadedStillCountSoTheLevelCanBeWon)
{
    // Damaged sprite files found before the pack's own: no enemy can be set up.
    for (int kind = 1; kind <= 4; ++kind)
        std::ofstream(dir.file("npc" + std::to_string(kind) + ".sprite")) << "not a sprite";
    engine::Files::shared().setRoots({dir.path(), game_test::kPackDir});
    startLevel(0);
    advance(1);
    int most = 0;
    // The win replaces the level and empties the screen's slot, which ends the loop before
    // enemies() would dereference it; 400 frames is only the limit for a level that never ends.
    for (int frame = 0; frame < 400 && screen() != nullptr; ++frame) {
        most = std::max(most, static_cast<int>(enemies().size()));
        advance(1);
    }
    EXPECT_EQ(most, 0);
    EXPECT_TRUE(shows("s_dk.png")) << "three empty waves, then the win";
}

TEST_F(ScreenLayerTest, TheClockCanRunOutDuringTheWinCountdownAndTheWinWaitsForTheRevival)
{
    startLevel(0, 2);   // 120 s
    advance(1);
    engine().setRenderer(nullptr);   // two minutes of play: nothing to look at
    for (int wave = 0; wave < 2; ++wave) {
        ASSERT_TRUE(waitForWave(100));
        killField();
        ASSERT_NE(waitForEmptyField(), 0u);
    }
    ASSERT_TRUE(waitForWave(100));
    // All but the last enemy of the level go at once; their fall gives the length of a death.
    const engine::Ref<Enemy> last = enemies().back();
    for (const engine::Ref<Enemy>& enemy : enemies())
        if (enemy != last)
            enemy->takeDamage(15);
    const unsigned long killed = engine().frameNumber();
    // Waits until the last enemy stands alone, so the frames since the hit are the length of the
    // slowest of these falls.
    while (enemies().size() > 1)
        advance(1);
    const int death = static_cast<int>(engine().frameNumber() - killed);
    // Keeps the wait of 140 - death frames below positive.
    ASSERT_LT(death, 100);
    // The last one dies 20 frames after the clock shows 1: the next tick, 0, is in the countdown.
    while (label(hud(), kTagLevelSeconds) != "3") {
        // The last enemy is still on the field during this long wait, so the player is healed each
        // frame to stay alive.
        hud()->heal(1);
        advance(1);
    }
    // A clock second is 60 frames, so 1 appears 120 frames after 3. The last enemy must be gone at
    // frame 140: if a fall takes 50 frames, it is hit at 90 and leaves 20 frames after the clock
    // shows 1.
    advance(140 - death);
    last->takeDamage(15);
    ASSERT_NE(waitForEmptyField(), 0u);
    EXPECT_EQ(label(hud(), kTagLevelSeconds), "1");
    // One frame short of the win. The clock reached 0 on the way, 40 frames after the death, so
    // the revive panel is up first.
    advance(60);
    EXPECT_EQ(label(hud(), kTagLevelSeconds), "0");
    EXPECT_TRUE(shows("fh_bg.png")) << "the clock ran out first";
    // Well past the 61st frame, yet the win stays away as long as the panel is open.
    advance(60);
    EXPECT_FALSE(shows("s_dk.png"));
    ASSERT_TRUE(tapFrame("fh_ok.png"));
    advance(61);
    EXPECT_TRUE(shows("s_dk.png")) << "revived, the countdown ends";
}

struct ZoomCase {
    engine::Point touch;
    engine::Point landed;   // the position once the zoom has ended and the view is clamped
};

TEST_F(ScreenLayerTest, ATouchZoomsTheTouchedSpotToTheCentreWithinTheClamp)
{
    // The landing point is (400, 240) - 3.4 × touch / 0.8, clamped to x from -2720 to 120 and y
    // from -1560 to 0. The touch (800, 480) gives (-3000, -1800) and is held at (-2720, -1560);
    // (200, 100) gives (-450, -185) and needs no clamp.
    const ZoomCase cases[] = {
        {{400, 240}, {-1300, -780}},
        {{0, 0}, {120, 0}},
        {{800, 480}, {-2720, -1560}},
        {{200, 100}, {400 - 3.4f * 250, 240 - 3.4f * 125}},
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "touch " << c.touch.x << ", " << c.touch.y);
        // The audio log runs on over all the cases, so each one compares with the count before it.
        const std::size_t zooms = countOf("jujing.mp3");
        startLevel(0);
        advance(1);
        tap(c.touch);
        advance(kZoomFrames - 1);
        EXPECT_TRUE(shows("crmar_0_0.png"));
        EXPECT_EQ(screen()->scale(), 3.4f);
        EXPECT_FLOAT_EQ(screen()->position().x, c.landed.x);
        EXPECT_FLOAT_EQ(screen()->position().y, c.landed.y);
        EXPECT_EQ(countOf("jujing.mp3"), zooms + 1);
        leaveLevel();
    }
}

TEST_F(ScreenLayerTest, ATouchDuringTheZoomIsIgnoredAndOneAfterItZoomsOut)
{
    startLevel(0);
    advance(1);
    press({400, 240});
    release({400, 240});
    // The zoom's last advance is its 12th frame; a touch begun on it still finds it unfinished.
    advance(kZoomFrames - 3);
    press({400, 300}, 2);
    release({400, 300}, 2);
    // The second touch changed nothing: the view is still zoomed in on the first spot, and the
    // zoom's sound was played once.
    EXPECT_EQ(screen()->scale(), 3.4f);
    EXPECT_FLOAT_EQ(screen()->position().x, -1300);
    EXPECT_TRUE(fire()->isVisible());
    EXPECT_EQ(countOf("jujing.mp3"), 1u);

    // The zoom has ended, so this touch is taken. Zooming out ignores where the touch lies,
    // returns the view to the origin, hides the fire control and plays no zoom sound.
    tap({400, 300});
    EXPECT_EQ(screen()->scale(), 0.8f);
    EXPECT_FLOAT_EQ(screen()->position().x, 0);
    EXPECT_FLOAT_EQ(screen()->position().y, 0);
    EXPECT_FALSE(fire()->isVisible());
    EXPECT_FALSE(shows("hit_0.png"));
    EXPECT_FALSE(shows("huxi_0.png"));
    EXPECT_EQ(countOf("jujing.mp3"), 1u);
}

struct SwayCase {
    const char* what;
    int gun;
    float wear;
    engine::Point tilt;
    bool breath;
    engine::Point perFrame;   // how the view moves each frame
};

TEST_F(ScreenLayerTest, TiltSwaysTheScopeByGunAndWearAndTheBreathSteadiesIt)
{
    // The view moves against the tilt by gain × tilt. Gun 0 at wear 1 has gain 70 - 22 = 48, and
    // the held breath leaves a third, 16. At wear 0.5 the same sum would be 59, but the worn gain
    // is 40 higher, 99. Gun 2 at wear 0.6 has 70 - 12 - 13.2 = 44.8, so a tilt of -0.5 moves the
    // view up by 22.4.
    const SwayCase cases[] = {
        {"1 g on a new gun 0", 0, 1.0f, {1, 0}, false, {-48, 0}},
        {"the breath held", 0, 1.0f, {1, 0}, true, {-16, 0}},
        {"wear 0.5 takes the worn gain", 0, 0.5f, {1, 0}, false, {-99, 0}},
        {"gun 2 at wear 0.6", 2, 0.6f, {0, -0.5f}, false, {0, (70 - 12 - 22 * 0.6f) * 0.5f}},
        {"the gain is capped at 100 points", 0, 0.0f, {-1, 0}, false, {100, 0}},
    };
    for (const SwayCase& c : cases) {
        SCOPED_TRACE(c.what);
        startLevel(0, 0, [&] {
            GameGun_Index = c.gun;
            gun_mosun[static_cast<std::size_t>(c.gun)] = c.wear;
        });
        advance(1);
        tap({400, 240});
        // The zoom moves the view as well, so it must be over before the sway is measured.
        advance(kZoomFrames);
        if (c.breath)
            press(battle_test::kBreathButtonCentre, 3);
        engine().queueTilt(c.tilt.x, c.tilt.y, 0);
        // One frame for the queued tilt to take effect; the difference is measured over the next
        // frame alone.
        advance(1);
        const engine::Point before = screen()->position();
        advance(1);
        EXPECT_NEAR(screen()->position().x - before.x, c.perFrame.x, 1e-3);
        EXPECT_NEAR(screen()->position().y - before.y, c.perFrame.y, 1e-3);
        leaveLevel();
    }
}

TEST_F(ScreenLayerTest, TheRedFlashRisesByFortyFromAHitAndFadesByOneAFrame)
{
    startLevel(0);
    advance(1);
    screen()->raiseFlash();
    EXPECT_EQ(screen()->flashOpacity(), 40);
    advance(10);
    EXPECT_EQ(screen()->flashOpacity(), 30);
    for (int i = 0; i < 7; ++i)
        screen()->raiseFlash();
    // Seven raises of 40 on top of 30 would make 310, so the value is held at 255. The limit of
    // 120 belongs to the frame step, not to raiseFlash: the next advance cuts 255 to 120 and takes
    // off 1.
    EXPECT_EQ(screen()->flashOpacity(), 255) << "raised in whole numbers and held at 255";
    advance(1);
    EXPECT_EQ(screen()->flashOpacity(), 119) << "clamped to 120, then lowered";
}

TEST_F(ScreenLayerTest, TheRadioVoicesPlayEveryFiftySecondsFourTimes)
{
    startLevel(1);   // 300 s on the clock
    engine().setRenderer(nullptr);   // 200 s of play: nothing to look at
    // 201 seconds of 60 frames end at frame 12060, just past the fourth voice at 12000. The clock
    // of 300 s does not run out before that.
    for (int second = 0; second < 201; ++second) {
        hud()->heal(1);   // the enemies shoot back: keep the battle going
        advance(60);
    }
    EXPECT_EQ(framesOf("say_0.mp3"), (std::vector<unsigned long> {3000}));
    EXPECT_EQ(framesOf("say_1.mp3"), (std::vector<unsigned long> {6000}));
    EXPECT_EQ(framesOf("say_2.mp3"), (std::vector<unsigned long> {9000}));
    EXPECT_EQ(framesOf("say_3.mp3"), (std::vector<unsigned long> {12000}));
    EXPECT_EQ(countOf("say_4.mp3"), 0u);
}

} // namespace
