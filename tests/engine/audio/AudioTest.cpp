/*
 * Runs sequences of audio calls through the recorder and compares its two lists: lines(), what was
 * asked for, and performed(), what the state of the tune let through. A counter in the fixture
 * supplies the frame number at the head of a log line, and a temporary folder set as the sole root
 * makes names under it come out relative. The rule cases also run on SilentAudio, which must end
 * in the same tune state. Files::shared() is global, so its roots, record and recording flag are
 * set before a test and reset after it.
 */
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Files.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;
using Tune = engine::Audio::Tune;

class AudioTest : public ::testing::Test {
protected:
    // Recording has to be on here, or missing() in the tune path test would have nothing to
    // report. The record is emptied first so that it holds this test's lookups alone.
    void SetUp() override
    {
        root.write("music/bg.mp3", "tune");
        root.write("sound/51.mp3", "click");
        engine::Files::shared().setRoots({root.path()});
        engine::Files::shared().clearRecord();
        engine::Files::shared().setRecording(true);
    }
    // The shared Files outlives root, so it must not go on pointing at this test's folder or keep
    // recording for later tests.
    void TearDown() override
    {
        engine::Files::shared().setRoots({});
        engine::Files::shared().clearRecord();
        engine::Files::shared().setRecording(false);
    }
    game_test::TempDir root;
    int64_t frame = 1;
    // The callback reads frame at the moment of a call, so assigning frame in a test changes the
    // number on the next line logged.
    engine::AudioRecorder audio{[this] { return frame; }};
};

TEST_F(AudioTest, LogsEveryCallWithFrameAndFileRelativeToTheRoot)
{
    audio.preload("music/bg.mp3");
    frame = 3;
    audio.play("music/bg.mp3", true);
    audio.effect("sound/51.mp3");
    frame = 7;
    audio.effect("sound/none.mp3");   // not found: logged as asked for
    // An absolute path outside the root has nothing to be made relative to and is logged whole.
    audio.effect("/elsewhere/x.mp3");
    audio.pause();
    audio.resume();
    audio.rewind();
    audio.play("music/bg.mp3", false);
    audio.stop(false);
    // The tune is already stopped here, yet a stop with release is still carried out and appears
    // in performed().
    audio.stop(true);
    frame = 9;
    audio.end();
    const Lines expected = {
        "1 preload music/bg.mp3",
        "3 music music/bg.mp3 loop",
        "3 effect sound/51.mp3",
        "7 effect sound/none.mp3",
        "7 effect /elsewhere/x.mp3",
        "7 pause",
        "7 resume",
        "7 rewind",
        "7 music music/bg.mp3",
        "7 stop",
        "7 stop-release",
        "9 end",
    };
    EXPECT_EQ(audio.lines(), expected);
    // Both lists match because no call in this run is refused: pause meets a playing tune, resume
    // a paused one, and rewind a playing one.
    EXPECT_EQ(audio.performed(), expected);
    EXPECT_TRUE(audio.ended());
}

TEST_F(AudioTest, LogFileIsWrittenAsCallsHappen)
{
    const std::string file = root.file("audio.log");
    engine::AudioRecorder logged([this] { return frame; }, file);
    logged.play("music/bg.mp3", true);
    // The file is read while the recorder is still open, so a line must have reached the file by
    // the time the call returns.
    EXPECT_EQ(game_test::readText(file), "1 music music/bg.mp3 loop\n");
    frame = 2;
    logged.pause();
    EXPECT_EQ(game_test::readText(file), "1 music music/bg.mp3 loop\n2 pause\n");
    // The log's parent folder is absent; openLog reports that with false.
    EXPECT_FALSE(logged.openLog(root.file("no-folder/audio.log")));
}

// Each case is a run of calls; the recorder shows which of them the tune's rules carried out.
TEST_F(AudioTest, TuneRules)
{
    struct Case {
        const char* what;
        // Takes the base class so that the same run can be given to the recorder and to the silent
        // back end.
        std::function<void(engine::Audio&)> calls;
        Lines performed;
        Tune tune;
    };
    // A trailing pause can serve as a probe. After play, pause, rewind, the last pause is
    // performed, which shows that rewind moved the tune from Paused to Playing; after a stop it is
    // refused.
    const std::vector<Case> cases = {
        {"pause of a stopped tune does nothing", [](engine::Audio& a) { a.pause(); }, {}, Tune::Stopped},
        {"rewind of a stopped tune does nothing", [](engine::Audio& a) { a.rewind(); }, {}, Tune::Stopped},
        {"resume of a stopped tune does nothing", [](engine::Audio& a) { a.resume(); }, {}, Tune::Stopped},
        {"resume of a playing tune does nothing",
         [](engine::Audio& a) { a.play("music/bg.mp3", true); a.resume(); },
         {"1 music music/bg.mp3 loop"}, Tune::Playing},
        {"a second pause does nothing",
         [](engine::Audio& a) { a.play("music/bg.mp3", true); a.pause(); a.pause(); },
         {"1 music music/bg.mp3 loop", "1 pause"}, Tune::Paused},
        {"rewind of a paused tune plays it from the start",
         [](engine::Audio& a) { a.play("music/bg.mp3", true); a.pause(); a.rewind(); a.pause(); },
         {"1 music music/bg.mp3 loop", "1 pause", "1 rewind", "1 pause"}, Tune::Paused},
        {"a stopped tune is neither rewound nor resumed",
         [](engine::Audio& a) { a.play("music/bg.mp3", true); a.pause(); a.stop(false); a.rewind(); a.resume(); a.pause(); },
         {"1 music music/bg.mp3 loop", "1 pause", "1 stop"}, Tune::Stopped},
        {"background pauses the tune and leaves effects alone",
         [](engine::Audio& a) { a.play("music/bg.mp3", true); a.effect("sound/51.mp3"); a.pause(); a.effect("sound/51.mp3"); a.resume(); },
         {"1 music music/bg.mp3 loop", "1 effect sound/51.mp3", "1 pause", "1 effect sound/51.mp3", "1 resume"}, Tune::Playing},
        {"nothing is carried out after end",
         [](engine::Audio& a) { a.play("music/bg.mp3", true); a.end(); a.play("music/bg.mp3", true); a.effect("sound/51.mp3"); a.end(); },
         {"1 music music/bg.mp3 loop", "1 end"}, Tune::Stopped},
    };
    for (const Case& c : cases) {
        // A new recorder per case keeps tune state from leaking between cases, and the fixed clock
        // makes the performed lines begin with 1.
        engine::AudioRecorder recorder([] { return int64_t{1}; });
        c.calls(recorder);
        EXPECT_EQ(recorder.performed(), c.performed) << c.what;
        EXPECT_EQ(recorder.tune(), c.tune) << c.what;
        // Refused calls may add to lines() but not to performed(), so the first can't be the
        // shorter.
        EXPECT_GE(recorder.lines().size(), recorder.performed().size()) << c.what;

        engine::SilentAudio silent;
        c.calls(silent);
        EXPECT_EQ(silent.tune(), c.tune) << c.what;
    }
}

// A plain stop keeps the path of the tune; only the stop with release empties it.
TEST_F(AudioTest, TunePathFollowsPlayAndRelease)
{
    audio.play("music/bg.mp3", true);
    EXPECT_EQ(audio.tunePath(), root.file("music/bg.mp3"));
    audio.stop(false);
    EXPECT_EQ(audio.tunePath(), root.file("music/bg.mp3"));
    audio.stop(true);
    EXPECT_TRUE(audio.tunePath().empty());
    audio.play("music/gone.mp3", false);   // played by name; the back end finds nothing
    EXPECT_EQ(audio.tunePath(), "music/gone.mp3");
    EXPECT_EQ(audio.tune(), Tune::Playing);
    // Exactly one entry: playing the absent tune must record a single failed lookup, and the
    // earlier play of a present file none.
    EXPECT_EQ(engine::Files::shared().missing(), Lines{"music/gone.mp3"});
}

} // namespace
