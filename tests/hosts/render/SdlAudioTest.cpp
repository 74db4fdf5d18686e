// The SDL2_mixer back end on SDL's disk driver: what it mixes lands in a file as raw samples.
#include "hosts/common/SdlAudio.h"

#include "support/TempDir.h"

#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

const std::string kBeep = std::string(TEST_DATA_DIR) + "/fixtures/beep.mp3";   // 0.3 s, 660 Hz

// The mixer works in real time on a thread of its own, so the tests have to let real time pass for
// sound to be mixed.
void wait(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Fixture that sends SDL's audio to a file of the test's own and measures what arrived there.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        output = dir.file("mixed.raw");
        // SDL reads these variables when audio is opened, so they are set before a test constructs
        // its SdlAudio. The last argument replaces the value left by the test before.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    }
    // The largest sample (signed 16-bit, the mixer's format) written to the driver's file.
    int loudest() const
    {
        const std::vector<uint8_t> bytes = game_test::readBytes(output);
        int peak = 0;
        // Samples are put together low byte first: the bytes 00 80 make 0x8000, which is -32768 as
        // int16_t and 32768 after abs, which fits because it is done in int. An odd last byte is
        // ignored, and an empty file gives 0.
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
            peak = std::max(peak, std::abs(int(int16_t(bytes[i] | (bytes[i + 1] << 8)))));
        return peak;
    }
    game_test::TempDir dir;
    std::string output;
};

TEST_F(SdlAudioTest, AnMp3EffectReachesTheOutput)
{
    {
        hosts::SdlAudio audio;
        ASSERT_TRUE(audio.isOpen());
        audio.effect(kBeep);
        EXPECT_EQ(audio.effectsPlaying(), 1);
        // Longer than the 0.3 s beep, so the whole effect can be mixed before the device closes.
        wait(0.5);
        audio.end();
        EXPECT_FALSE(audio.isOpen());
    }
    // The size shows that the driver wrote something, the peak that it was more than silence.
    EXPECT_GT(game_test::readBytes(output).size(), 10000u);
    EXPECT_GT(loudest(), 3000);
}

TEST_F(SdlAudioTest, SilenceWithoutEffectsAndForAMissingFile)
{
    {
        // The inner block destroys audio before the file is read, so the driver has finished
        // writing by then.
        hosts::SdlAudio audio;
        ASSERT_TRUE(audio.isOpen());
        audio.effect(dir.file("absent.mp3"));
        audio.effect(dir.write("damaged.mp3", "ID3 not really"));
        EXPECT_EQ(audio.effectsPlaying(), 0);
        wait(0.2);
    }
    // The device writes silence too, so a file of some size proves that the peak of 0 below was
    // not measured on an output that never ran.
    EXPECT_GT(game_test::readBytes(output).size(), 1000u);
    EXPECT_EQ(loudest(), 0);
}

TEST_F(SdlAudioTest, ManyEffectsPlayAtOnce)
{
    hosts::SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    const int first = audio.channels();
    // Eight more effects than there were channels, started without a wait so that the first is
    // still sounding when they are counted.
    for (int i = 0; i < first + 8; ++i)
        audio.effect(kBeep);
    EXPECT_EQ(audio.effectsPlaying(), first + 8);
    EXPECT_GT(audio.channels(), first);
}

TEST_F(SdlAudioTest, TheTuneLoopsPausesResumesRewindsAndStops)
{
    hosts::SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    audio.play(kBeep, true);
    ASSERT_TRUE(audio.tuneLoaded());
    wait(0.7);   // longer than the tune
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    audio.pause();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio.resume();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    audio.pause();
    audio.rewind();   // plays again, from the start
    EXPECT_EQ(Mix_PausedMusic(), 0);
    // SDL_mixer counts paused music as playing, so this check means something only together with
    // the one for the pause above.
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    // The argument decides whether the tune is unloaded: false keeps it loaded, while true, at the
    // end, lets it go.
    audio.stop(false);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_TRUE(audio.tuneLoaded());
    audio.rewind();   // a stopped tune stays stopped
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    audio.play(kBeep, false);
    wait(0.7);
    EXPECT_EQ(Mix_PlayingMusic(), 0);   // played once
    audio.stop(true);
    EXPECT_FALSE(audio.tuneLoaded());
}

} // namespace
