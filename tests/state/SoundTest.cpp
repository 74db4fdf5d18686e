/*
 * Fires sound cues by number and by name, then compares the recorder's list of calls with the
 * exact list expected, so a wrong file, a doubled call or a stray sound all fail. The calls reach
 * the recorder at once, so no frame has to run between a cue and its check. audioCalls() strips
 * the frame number, which leaves text such as "effect button.mp3".
 */
#include "support/EngineFixture.h"

#include "engine/Engine.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Files.h"
#include "state/GameState.h"
#include "state/Sound.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SoundTest : public game_test::EngineFixture {};

using Calls = std::vector<std::string>;

TEST_F(SoundTest, EveryCuePlaysItsFileOnce)
{
    struct Expected {
        int cue;
        const char* file;
    };
    const Expected table[] = {
        {0, "success.mp3"},     {51, "button.mp3"},     {52, "zhishengji.mp3"}, {53, "danjia.mp3"},
        {54, "gogogo.mp3"},     {100, "npcfire0.mp3"},  {103, "npcfire3.mp3"},  {200, "fire_0.mp3"},
        {201, "fire_1.mp3"},    {202, "fire_2.mp3"},    {203, "fire_3.mp3"},    {300, "shel_0.mp3"},
        {302, "shel_2.mp3"},    {400, "combo_0.mp3"},   {406, "combo_6.mp3"},   {500, "hit_sound_0.mp3"},
        {550, "jujing.mp3"},    {551, "weixiu.mp3"},    {552, "huxi.mp3"},      {553, "baozha.mp3"},
        {554, "no_zd.mp3"},
    };
    for (const Expected& e : table) {
        // Emptied for each row, so the list compared below holds this cue's call and nothing from
        // earlier rows.
        audio.clear();
        EXPECT_EQ(creatSound(e.cue), 1) << e.cue;
        EXPECT_EQ(audioCalls(), Calls {std::string("effect ") + e.file}) << e.cue;
    }
}

TEST_F(SoundTest, NumbersOutsideTheTablePlayNothing)
{
    // Many of these sit right beside a valid number: 104 follows 103, 204 follows 203, and 549 and
    // 555 enclose 550 to 554.
    for (int cue : {-1, 1, 50, 55, 99, 104, 204, 303, 398 + 1, 398 + 9, 407, 501, 549, 555, 1000}) {
        EXPECT_EQ(creatSound(cue), 0) << cue;
        EXPECT_EQ(cueName(cue), nullptr) << cue;
    }
    EXPECT_TRUE(audio.lines().empty());
    // The combo files start two above the base, so base + 2 gives combo_0 and not combo_2.
    creatSound(kCueComboBase + 2);   // the second kill of a series
    EXPECT_EQ(audioCalls(), Calls {"effect combo_0.mp3"});
}

TEST_F(SoundTest, TheSoundSwitchMutesCuesAndVoicesButNotTheTune)
{
    // The switch reads inverted: true silences effects, false lets them play.
    MOUNT_SOUND = true;
    EXPECT_EQ(creatSound(kCueButton), 0);
    gSoundCreat("say_", 2);
    EXPECT_TRUE(audio.lines().empty());
    creatMusic(0);
    EXPECT_EQ(audioCalls(), Calls {"music music.mp3 loop"});

    audio.clear();
    MOUNT_SOUND = false;
    EXPECT_EQ(creatSound(kCueButton), 1);
    gSoundCreat("say_", 2);
    gSoundCreat("gogogo_", 0);
    EXPECT_EQ(audioCalls(), (Calls {"effect button.mp3", "effect say_2.mp3", "effect gogogo_0.mp3"}));
}

TEST_F(SoundTest, OnlyTuneZeroStartsTheMusicAndInitSoundIgnoresTheSwitch)
{
    creatMusic(1);
    creatMusic(-1);
    EXPECT_TRUE(audio.lines().empty());
    creatMusic(0);
    EXPECT_EQ(engine::Engine::shared().audio().tune(), engine::Audio::Tune::Playing);

    audio.clear();
    MOUNT_SOUND = true;
    // The name is longer than 31 characters and must arrive whole, with ".mp3" added.
    initSound("a_rather_long_effect_name_past_thirty_one_characters");
    EXPECT_EQ(audioCalls(), Calls {"effect a_rather_long_effect_name_past_thirty_one_characters.mp3"});
}

} // namespace
