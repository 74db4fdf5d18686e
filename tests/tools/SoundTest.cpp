// The pack's sounds: found by the audio back end, decodable MP3 of the right length, and audible.
#include "PackTable.h"

#include "engine/audio/AudioRecorder.h"
#include "engine/core/Files.h"

#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// With a single channel kept, samples.size() divided by rate is the length in seconds, whether the
// file is mono or stereo.
struct Decoded {
    long rate = 0;
    std::vector<float> samples;   // the first channel
};

// Decodes a whole MP3 into floats from -1 to just under 1. Samples are appended, so out has to
// come in empty. It returns false when the file cannot be opened or the stream breaks, and out may
// then hold a part of the sound.
bool decode(const std::string& path, Decoded& out)
{
    int err = MPG123_OK;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    if (!h)
        return false;
    // Gapless decoding drops the silence an MP3 encoder adds at both ends, where the file records
    // it. Left in, it would lengthen every clip and put a gap in the tune's loop.
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    // Clearing the list first leaves 16-bit integers as the only output allowed, which is what the
    // buffer of shorts below relies on. No rate is forced, so out.rate is the file's own.
    mpg123_format_none(h);
    for (long rate : {22050L, 44100L, 48000L})
        mpg123_format(h, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    bool ok = mpg123_open(h, path.c_str()) == MPG123_OK;
    int channels = 1, encoding = 0;
    ok = ok && mpg123_getformat(h, &out.rate, &channels, &encoding) == MPG123_OK;
    std::vector<short> buffer(8192);
    while (ok) {
        std::size_t done = 0;
        // The result is examined only after the samples are copied, since a call can deliver data
        // together with a result other than MPG123_OK.
        const int r = mpg123_read(h, buffer.data(), buffer.size() * sizeof(short), &done);
        // Channels are interleaved, so in stereo this takes samples 0, 2, 4 and so on.
        for (std::size_t i = 0; i < done / sizeof(short); i += static_cast<std::size_t>(channels))
            out.samples.push_back(buffer[i] / 32768.0f);
        if (r == MPG123_DONE)
            break;
        // MPG123_NEW_FORMAT only announces the output format and is no failure; reading goes on.
        if (r != MPG123_OK && r != MPG123_NEW_FORMAT)
            ok = false;
    }
    // Success and failure both come through here, so the handle is released either way.
    mpg123_close(h);
    mpg123_delete(h);
    // The callers divide by the rate, so a rate of zero counts as a failure.
    return ok && out.rate > 0;
}

// An empty list gives 0, which avoids a division by zero.
double rms(const std::vector<float>& s)
{
    double sum = 0;
    for (float x : s)
        sum += static_cast<double>(x) * x;
    return s.empty() ? 0 : std::sqrt(sum / s.size());
}

// Collects music and effects alike, in table order; callers tell them apart by the music flag.
std::vector<const respack::Entry*> sounds()
{
    std::vector<const respack::Entry*> out;
    for (const respack::Entry& e : respack::packTable())
        if (e.kind == respack::Kind::Sound)
            out.push_back(&e);
    return out;
}

TEST(PackSounds, EveryCueAndClipTheGamePlaysIsInTheTable)
{
    // Written by hand and apart from the table, so a sound taken out of the table is noticed here.
    std::vector<std::string> needed = {"success", "button", "zhishengji", "danjia", "gogogo", "hit_sound_0",
                                       "jujing", "weixiu", "huxi", "baozha", "no_zd", "gogogo_0", "music"};
    for (int i = 0; i < 4; ++i) {
        needed.push_back("npcfire" + std::to_string(i));
        needed.push_back("fire_" + std::to_string(i));
        needed.push_back("say_" + std::to_string(i));
    }
    for (int i = 0; i < 3; ++i)
        needed.push_back("shel_" + std::to_string(i));
    for (int i = 0; i < 7; ++i)
        needed.push_back("combo_" + std::to_string(i));
    for (const std::string& name : needed) {
        const auto all = sounds();
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const respack::Entry* e) { return e->name == name + ".mp3"; }))
            << name;
    }
}

// Plays every sound through a recorder, then looks in two places: the file record for names that
// were not found, and the recorder's lines for sounds that were never performed.
TEST(PackSounds, TheAudioBackEndFindsEverySound)
{
    engine::Files::shared().setRoots({RES_DIR});
    engine::Files::shared().clearRecord();
    engine::Files::shared().setRecording(true);
    // The callback gives a constant 0, since nothing checked here depends on its value.
    engine::AudioRecorder audio([] { return int64_t {0}; });
    for (const respack::Entry* e : sounds()) {
        if (e->music) {
            audio.preload(e->name);
            audio.play(e->name, true);
        } else {
            audio.effect(e->name);
        }
    }
    EXPECT_TRUE(engine::Files::shared().missing().empty());
    const auto& done = audio.performed();
    for (const respack::Entry* e : sounds())
        EXPECT_TRUE(std::any_of(done.begin(), done.end(), [&](const std::string& line) {
            // The name is compared at a fixed distance from the end of the line. An effect's line
            // ends with it, so button.mp3 is matched against the last ten characters; a music line
            // has five more characters after the name.
            return line.size() >= e->name.size() && line.compare(line.size() - e->name.size() - (e->music ? 5 : 0),
                                                                 e->name.size(), e->name) == 0;
        })) << e->name;
}

TEST(PackSounds, EverySoundDecodesToAudibleAudioOfItsLength)
{
    for (const respack::Entry* e : sounds()) {
        Decoded d;
        ASSERT_TRUE(decode(std::string(RES_DIR) + "/" + e->name, d)) << e->name;
        const double seconds = static_cast<double>(d.samples.size()) / d.rate;
        EXPECT_GE(seconds, e->minSeconds) << e->name;
        EXPECT_LE(seconds, e->maxSeconds) << e->name;
        // These limits do not come from the table, so a wrong length in the table cannot excuse a
        // sound that is far too short or too long.
        EXPECT_GE(seconds, e->music ? 20.0 : 0.05) << e->name;
        EXPECT_LE(seconds, e->music ? 600.0 : 5.0) << e->name;
        EXPECT_GT(rms(d.samples), 0.01) << e->name << " is nearly silent";
        float peak = 0;
        for (float x : d.samples)
            peak = std::max(peak, std::abs(x));
        // Full scale is 1, so the largest 16-bit sample that passes is 32735; 32736 already counts
        // as clipping.
        EXPECT_LT(peak, 0.999f) << e->name << " clips";
    }
}

TEST(PackSounds, TheTuneLoopsWithoutAClick)
{
    Decoded d;
    ASSERT_TRUE(decode(std::string(RES_DIR) + "/music.mp3", d));
    // This also keeps front(), back() and the division by size() - 1 below valid.
    ASSERT_GT(d.samples.size(), 1000u);
    // The step from the last sample to the first is no bigger than the tune's ordinary steps.
    double steps = 0;
    for (std::size_t i = 1; i < d.samples.size(); ++i)
        steps += std::abs(d.samples[i] - d.samples[i - 1]);
    const double meanStep = steps / (d.samples.size() - 1);
    const double seam = std::abs(d.samples.front() - d.samples.back());
    // With a mean step of 0.01 the seam may be up to 0.07. The added 0.01 leaves some room when
    // the tune's steps are very small.
    EXPECT_LT(seam, 6 * meanStep + 0.01);
    // And the loudness goes on across the seam: neither end fades out.
    const std::size_t window = static_cast<std::size_t>(d.rate / 5);
    // A window is a fifth of a second, 4410 samples at 22,050 Hz. A fade at either end would pull
    // its RMS under 30% of the whole tune's.
    const std::vector<float> head(d.samples.begin(), d.samples.begin() + static_cast<std::ptrdiff_t>(window));
    const std::vector<float> tail(d.samples.end() - static_cast<std::ptrdiff_t>(window), d.samples.end());
    EXPECT_GT(rms(head), rms(d.samples) * 0.3);
    EXPECT_GT(rms(tail), rms(d.samples) * 0.3);
}

// The RMS of each window of the given length, in order.
std::vector<double> windowRms(const Decoded& d, double seconds)
{
    // The fraction is cut off: 0.05 s at 22,050 Hz gives 1102 samples. The length must come to at
    // least one sample, or the loop below would never advance.
    const std::size_t window = static_cast<std::size_t>(d.rate * seconds);
    std::vector<double> out;
    // Only full windows count. A shorter rest at the end is dropped, and a sound shorter than one
    // window gives an empty list, so callers check the size first.
    for (std::size_t at = 0; at + window <= d.samples.size(); at += window)
        out.push_back(rms(std::vector<float>(d.samples.begin() + static_cast<std::ptrdiff_t>(at),
                                             d.samples.begin() + static_cast<std::ptrdiff_t>(at + window))));
    return out;
}

TEST(PackSounds, TheResultCueIsAStampThatFadesNotAFanfareThatRises)
{
    // The same cue marks a won and a lost level: loudest at the blow, then only quieter.
    Decoded cue;
    ASSERT_TRUE(decode(std::string(RES_DIR) + "/success.mp3", cue));
    const std::vector<double> loudness = windowRms(cue, 0.05);
    // More than ten windows also makes loudness[5], read below, a valid index.
    ASSERT_GT(loudness.size(), 10u);
    EXPECT_EQ(std::max_element(loudness.begin(), loudness.end()) - loudness.begin(), 0) << "the blow comes first";
    // Window 1 is left out, so the blow may ring on until 0.1 s. After that, each window is held
    // against the first one, not against its neighbour.
    for (std::size_t i = 2; i < loudness.size(); ++i)
        EXPECT_LT(loudness[i], loudness[0] * 0.6) << "window " << i << " rises back towards the blow";
    EXPECT_LT(static_cast<double>(cue.samples.size()) / cue.rate, 2.0);
    // A sting follows the blow: still audible at a quarter second, gone by the end.
    EXPECT_GT(loudness[5], loudness[0] * 0.1);
    // The last full window must be below a twentieth of the blow, so the cue does not stop while
    // still sounding.
    EXPECT_LT(loudness.back(), loudness[0] * 0.05);
}

TEST(PackSounds, TheTuneStartsSoftlyAndLiesUnderEveryCue)
{
    // The game starts the tune again at every breath: its opening is no louder than its middle.
    Decoded tune;
    ASSERT_TRUE(decode(std::string(RES_DIR) + "/music.mp3", tune));
    const std::vector<double> seconds = windowRms(tune, 1.0);
    // The tune must give at least twenty full seconds, so front() and the maximum below have
    // values to work on.
    ASSERT_GE(seconds.size(), 20u);
    const double whole = rms(tune.samples);
    EXPECT_LT(seconds.front(), whole) << "the tune opens louder than it goes on";
    // Being below the average is not enough: the first second must also stay under 70% of the
    // loudest one.
    EXPECT_LT(seconds.front(), *std::max_element(seconds.begin(), seconds.end()) * 0.7);
    // Against the cues: each cue's loudest 50 ms stand above the tune.
    for (const respack::Entry* e : sounds()) {
        // The tune would otherwise be measured against itself.
        if (e->music)
            continue;
        Decoded cue;
        ASSERT_TRUE(decode(std::string(RES_DIR) + "/" + e->name, cue)) << e->name;
        const std::vector<double> loudness = windowRms(cue, 0.05);
        // A cue shorter than 50 ms has no full window, and the maximum below would then read past
        // an empty list.
        ASSERT_FALSE(loudness.empty()) << e->name;
        EXPECT_GT(*std::max_element(loudness.begin(), loudness.end()), 1.4 * whole) << e->name << " drowns in the tune";
    }
}

TEST(PackSounds, AShotIsLoudAndSharpAndAClickIsShort)
{
    Decoded shot, click;
    ASSERT_TRUE(decode(std::string(RES_DIR) + "/fire_0.mp3", shot));
    ASSERT_TRUE(decode(std::string(RES_DIR) + "/button.mp3", click));
    // The shot peaks within its first 20 ms and is much louder there than at its end.
    std::size_t peakAt = 0;
    // The comparison is strict, so among equal peaks the earliest counts.
    for (std::size_t i = 0; i < shot.samples.size(); ++i)
        if (std::abs(shot.samples[i]) > std::abs(shot.samples[peakAt]))
            peakAt = i;
    EXPECT_LT(static_cast<double>(peakAt) / shot.rate, 0.02);
    // Both ends are measured over the same number of samples, a tenth of the clip, so their RMS
    // values compare directly.
    const std::size_t tenth = shot.samples.size() / 10;
    const std::vector<float> start(shot.samples.begin(), shot.samples.begin() + static_cast<std::ptrdiff_t>(tenth));
    const std::vector<float> end(shot.samples.end() - static_cast<std::ptrdiff_t>(tenth), shot.samples.end());
    EXPECT_GT(rms(start), 8 * rms(end));
    EXPECT_LT(static_cast<double>(click.samples.size()) / click.rate, 0.2);
}

TEST(PackSounds, OnlySoundsWithNothingToHearAbove11kHzGoAtHalfTheRate)
{
    // The crack of a shot, a blast and a shell's ring keep their top; the radio's narrow band,
    // the chimes and the low tune lose nothing below 11 kHz at 22,050 Hz.
    const struct {
        const char* name;
        long rate;
    } cases[] = {
        {"fire_0.mp3", 44100}, {"fire_3.mp3", 44100}, {"baozha.mp3", 44100}, {"shel_1.mp3", 44100},
        {"button.mp3", 44100}, {"say_0.mp3", 22050},  {"combo_0.mp3", 22050}, {"music.mp3", 22050},
    };
    for (const auto& c : cases) {
        Decoded d;
        ASSERT_TRUE(decode(std::string(RES_DIR) + "/" + c.name, d)) << c.name;
        // The decoder was not asked to convert, so this is the rate the file was written at. A
        // rate of 22,050 Hz can carry frequencies only up to half of it, 11,025 Hz.
        EXPECT_EQ(d.rate, c.rate) << c.name;
    }
}

} // namespace
