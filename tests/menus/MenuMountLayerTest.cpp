// The settings screen: the difficulty toggles and their save, the music and sound switches, back.
#include "MenuScreens.h"

#include "menus/MenuLayer.h"
#include "state/GameState.h"
#include "state/Global.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using menus_test::Shown;
using Lines = std::vector<std::string>;

// The toggles' centres once the lower panel has slid in: corner plus half the picture.
const engine::Point kEasy {34 + 120, 240 + 31};
// Each centre is the picture's lower-left corner plus half its size, with y growing upwards:
// normal sits at (154, 197), 74 below easy at (154, 271). Taps and position checks both use these
// points, so they hold only once the slide has ended.
const engine::Point kNormal {34 + 120, 166 + 31};
const engine::Point kHard {34 + 120, 87 + 31};
const engine::Point kMusic {596 + 85, 222 + 31};
const engine::Point kSound {596 + 85, 109 + 31};
// The index is the value of GameDifficulty: 0 easy, 1 normal, 2 hard. The two picture lists below
// and the result of chosen() keep the same order, so all of them must change together.
const std::array<engine::Point, 3> kDifficultyPoints {kEasy, kNormal, kHard};
const std::array<const char*, 3> kChosen {"mount_easy_1.png", "mount_nore_1.png", "mount_hard_1.png"};
const std::array<const char*, 3> kNotChosen {"mount_easy.png", "mount_nore.png", "mount_hard.png"};

// Frames to wait after the opening tap before a toggle stands at its listed centre; tapping sooner
// would miss it.
constexpr int kSlideFrames = 30;

class MenuMountLayerTest : public menus_test::MenuFixture {
protected:
    // A failed ASSERT here leaves only this helper, not the test that called it, so the test's
    // later checks still run and fail too.
    void openSettings(const std::string& language = "en")
    {
        startMenuAndSettle(language);
        ASSERT_TRUE(tapFrame("m_mount.png"));
        advance(kSlideFrames);
    }
    // Which difficulty toggles show their chosen picture, as 0/1 for easy, normal, hard.
    static std::array<int, 3> chosen()
    {
        std::array<int, 3> out {};
        for (std::size_t i = 0; i < out.size(); ++i) {
            const std::size_t on = menus_test::framesShown(kChosen[i]).size();
            const std::size_t off = menus_test::framesShown(kNotChosen[i]).size();
            // Chosen and not chosen are separate pictures, so a toggle that draws both, or
            // neither, fails here rather than passing as a plain 0 or 1.
            EXPECT_EQ(on + off, 1u) << "one picture for toggle " << i;
            out[i] = static_cast<int>(on);
        }
        return out;
    }
    // The picture of the switch at point: "mount_open.png" (on) or "mount_close.png" (off).
    static std::string switchAt(const engine::Point& p)
    {
        // Music and sound share the same two pictures, so only the position tells them apart. Half
        // a unit of tolerance absorbs float rounding. With no picture at the point the answer is
        // "none", which matches neither expected name.
        for (const char* name : {"mount_open.png", "mount_close.png"})
            for (const Shown& s : menus_test::framesShown(name))
                if (std::abs(s.centre.x - p.x) < 0.5f && std::abs(s.centre.y - p.y) < 0.5f)
                    return name;
        return "none";
    }
};

// The expected result of chosen() for one difficulty: only(1) gives {0, 1, 0}. The argument
// indexes the array unchecked, so it must be 0 to 2.
std::array<int, 3> only(int difficulty)
{
    std::array<int, 3> out {};
    out[difficulty] = 1;
    return out;
}

class OpeningTest : public MenuMountLayerTest, public ::testing::WithParamInterface<int> {};

TEST_P(OpeningTest, ShowsOnlyTheSavedDifficultyChosenAndBothSwitchesOn)
{
    const int difficulty = GetParam();
    startMenuAndSettle();
    // Must be set before the tap below, because the settings screen takes its chosen toggle from
    // this value when it opens.
    GameDifficulty = difficulty;
    ASSERT_TRUE(tapFrame("m_mount.png"));
    advance(kSlideFrames);
    EXPECT_EQ(chosen(), only(difficulty));
    EXPECT_EQ(switchAt(kMusic), "mount_open.png");
    EXPECT_EQ(switchAt(kSound), "mount_open.png");
}

INSTANTIATE_TEST_SUITE_P(Difficulties, OpeningTest, ::testing::Values(0, 1, 2));

// Any tap leaves exactly the tapped difficulty chosen, and saves it.
struct DifficultyTap {
    int before;
    int tapped;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DifficultyTap.
void PrintTo(const DifficultyTap& c, std::ostream* out)
{
    *out << c.before << " then " << c.tapped;
}

class DifficultyTapTest : public MenuMountLayerTest, public ::testing::WithParamInterface<DifficultyTap> {};

TEST_P(DifficultyTapTest, LeavesOnlyTheTappedOneChosenAndSavesIt)
{
    const DifficultyTap& c = GetParam();
    startMenuAndSettle();
    GameDifficulty = c.before;
    ASSERT_TRUE(tapFrame("m_mount.png"));
    advance(kSlideFrames);
    audio.clear();
    tap(kDifficultyPoints[c.tapped]);
    EXPECT_EQ(chosen(), only(c.tapped));
    EXPECT_EQ(GameDifficulty, c.tapped);
    // The closing newline makes the whole value match; without it a stored 12 would pass for 1.
    EXPECT_NE(storeText().find("int GameDifficulty " + std::to_string(c.tapped) + "\n"), std::string::npos);
    // Comparing the whole log shows a single click and no other sound, also when the tapped toggle
    // was already chosen.
    EXPECT_EQ(audio.lines(), Lines {at(frame(), "effect button.mp3")});
}

INSTANTIATE_TEST_SUITE_P(Table, DifficultyTapTest, ::testing::Values(
    DifficultyTap {0, 1}, DifficultyTap {0, 2}, DifficultyTap {2, 0}, DifficultyTap {1, 2},
    DifficultyTap {0, 0}, DifficultyTap {1, 1}, DifficultyTap {2, 2}));   // the chosen one, tapped again

TEST_F(MenuMountLayerTest, TappingNormalTwiceKeepsItChosenAndSavesEachTime)
{
    openSettings();
    tap(kNormal);
    // The second tap leaves the difficulty at 1, so that line of the store cannot show whether
    // another save ran. The money value serves as the marker.
    GameMoney = 1234;   // changed in memory only; the second save writes it
    EXPECT_EQ(storeText().find("int GameMoney 1234\n"), std::string::npos);
    tap(kNormal);
    EXPECT_EQ(chosen(), only(1));
    EXPECT_NE(storeText().find("int GameMoney 1234\n"), std::string::npos);
    EXPECT_NE(storeText().find("int GameDifficulty 1\n"), std::string::npos);
}

TEST_F(MenuMountLayerTest, TheMusicSwitchStopsAndStartsTheTune)
{
    startMenuAndSettle();
    // The flag is inverted: true means the music is off, hence the "mount_close.png" expected
    // below.
    MOUNT_MUSIC = true;   // switched off earlier in this run
    ASSERT_TRUE(tapFrame("m_mount.png"));
    advance(kSlideFrames);
    EXPECT_EQ(switchAt(kMusic), "mount_close.png");
    EXPECT_EQ(switchAt(kSound), "mount_open.png");

    audio.clear();
    tap(kMusic);
    // The order counts: the click is logged before the tune starts, both in the frame that ends
    // the tap.
    EXPECT_EQ(audio.lines(), (Lines {at(frame(), "effect button.mp3"), at(frame(), "music music.mp3 loop")}));
    EXPECT_FALSE(MOUNT_MUSIC);
    EXPECT_EQ(switchAt(kMusic), "mount_open.png");

    audio.clear();
    tap(kMusic);
    EXPECT_EQ(audio.lines(), (Lines {at(frame(), "effect button.mp3"), at(frame(), "stop-release")}));
    EXPECT_TRUE(MOUNT_MUSIC);
    EXPECT_EQ(switchAt(kMusic), "mount_close.png");
    EXPECT_EQ(storeText().find("MOUNT"), std::string::npos) << "the switches are not saved";
}

TEST_F(MenuMountLayerTest, TheSoundSwitchClicksUnderTheOldSetting)
{
    startMenuAndSettle();
    MOUNT_SOUND = true;
    ASSERT_TRUE(tapFrame("m_mount.png"));   // silent: the sound is off
    advance(kSlideFrames);
    EXPECT_EQ(switchAt(kSound), "mount_close.png");
    audio.clear();
    // The click is played before the flag flips. Were it the other way round, this tap would be
    // heard and the next one silent.
    tap(kSound);   // on: its own click is silent
    EXPECT_TRUE(audio.lines().empty());
    EXPECT_FALSE(MOUNT_SOUND);
    EXPECT_EQ(switchAt(kSound), "mount_open.png");
    tap(kSound);   // off: its own click is heard
    // The log was not cleared between the two taps, so this single line also confirms that the
    // first made no sound.
    EXPECT_EQ(audio.lines(), Lines {at(frame(), "effect button.mp3")});
    EXPECT_TRUE(MOUNT_SOUND);
    EXPECT_EQ(switchAt(kSound), "mount_close.png");
}

TEST_F(MenuMountLayerTest, ThePanelsSlideInOverHalfASecond)
{
    startMenuAndSettle();
    ASSERT_TRUE(tapFrame("m_mount.png"));
    const unsigned long opened = frame();
    // The panel starts 430 below its place and moves at constant speed: easy's centre goes from
    // -159 through 56 at frame 15 to 271 at frame 30.
    const std::array<std::pair<int, float>, 3> easyY {{{0, kEasy.y - 430}, {15, kEasy.y - 215}, {30, kEasy.y}}};
    for (const auto& [after, y] : easyY) {
        // Advances by the difference from the current frame, so the steps do not add up; the first
        // entry advances by 0 and checks the frame of the tap itself.
        advance(static_cast<int>(opened + after - frame()));
        // Looks for the chosen picture, so this relies on easy being the difficulty at the start.
        const std::vector<Shown> easy = menus_test::framesShown("mount_easy_1.png");
        ASSERT_EQ(easy.size(), 1u);
        EXPECT_NEAR(easy[0].centre.y, y, 0.01) << after << " frames after the tap";
    }
}

TEST_F(MenuMountLayerTest, BackPutsANewMenuInTheSlotWithAClick)
{
    openSettings();
    // The old menu has to clear its slot when it leaves, or the pointer would outlive the layer.
    EXPECT_EQ(Global::instance()->menuLayer, nullptr);
    audio.clear();
    ASSERT_TRUE(tapFrame("shop_back.png"));
    // The new menu's first hole sounds only some frames later, so the click is still alone in the
    // log.
    EXPECT_EQ(audio.lines(), Lines {at(frame(), "effect button.mp3")});
    ASSERT_TRUE(shows("m_play.png"));
    EXPECT_FALSE(shows("menu_bg_donw.png"));
    engine::Node* menu = menuLayerShown();
    EXPECT_EQ(static_cast<engine::Node*>(Global::instance()->menuLayer), menu);
    // The fifth hole shows about 31 frames after a menu enters, so 40 leaves a margin.
    advance(40);
    EXPECT_EQ(holes().size(), 5u) << "the new menu's entry decoration";
    expectNoMissingFiles();
}

class SettingsPictureTest : public MenuMountLayerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SettingsPictureTest, TheSettingsScreen)
{
    const std::string language = GetParam();
    openSettings(language);
    // These two taps bring up the chosen hard picture and the closed switch, so the check for
    // missing files covers them as well as the opening state.
    tap(kHard);
    tap(kMusic);
    expectNoMissingFiles();
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingsPictureTest, ::testing::Values("en", "zh"));

} // namespace
