// A level played by the game itself: "sniper --headless --level N" with a script, a fixed seed
// and the audio log, as a player's recorded session would run.
#include "support/GameFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The game beside its resource pack in the build.
std::string sniper() { return std::string(game_test::kPackDir) + "/../sniper"; }

// Runs the built game as a separate process and judges it by what it leaves behind: its exit
// status, its audio log and a dump of its scene. Each GameRun supplies the level options, the
// touch script and the number of frames; play writes the script, builds the command line, waits
// for the game and reads the files back. A fixed seed and date make the runs repeatable, which
// lets the tests compare whole log lines, frame number included.
struct GameRun {
    std::string options;   // after --level
    std::string script;
    int frames;
};

class LevelRunTest : public ::testing::Test {
protected:
    // Runs the game headless; the audio log's lines, and the scene's dump in dump.
    std::vector<std::string> play(const GameRun& run, std::string* dump = nullptr, int* status = nullptr)
    {
        const std::string script = dir.file("input.txt"), audio = dir.file("audio.txt"), scene = dir.file("scene.txt");
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the game is started.
        std::ofstream(script) << run.script;
        // The options follow --level unquoted, so one string can hold the level and further flags,
        // as "3 --difficulty 2" does.
        const std::string command = sniper() + " --headless --no-gl --seed 1 --date 2026-12-24 --lang en --level " +
                                    run.options + " --data-dir " + dir.file("data") + " --script " + script +
                                    " --frames " + std::to_string(run.frames) + " --audio-log " + audio +
                                    " --dump-scene " + scene + " > /dev/null 2>&1";
        const int code = std::system(command.c_str());
        // A caller that asks for the status judges it alone, which the refusal test needs;
        // otherwise anything but 0 fails the test here.
        if (status)
            *status = code;
        else
            EXPECT_EQ(code, 0) << command;
        std::vector<std::string> lines;
        // If the game wrote no log, the stream yields no lines and the result is empty, so a check
        // for a line that must be present fails.
        std::ifstream in(audio);
        for (std::string line; std::getline(in, line);)
            if (line.find("npcfire") == std::string::npos)   // the enemies' own shots are random
                lines.push_back(line);
        if (dump) {
            std::ifstream d(scene);
            std::ostringstream all;
            all << d.rdbuf();
            *dump = all.str();
        }
        return lines;
    }
    static bool has(const std::vector<std::string>& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // One directory serves all the runs of a test: script, log and dump are named alike each time,
    // and the game's data directory is carried from one run to the next.
    game_test::TempDir dir;
};

struct Expectation {
    const char* what;
    GameRun run;
    std::vector<std::string> lines;     // present, frame-exact
    std::vector<std::string> absent;
};

TEST_F(LevelRunTest, AScriptedLevelPlaysFrameExact)
{
    // A script line reads frame, action, touch id, x, y. In the third case the shot at frame 100
    // sends a shell that lands at 144, so the touch at 120 falls inside its flight and must fire
    // nothing.
    const Expectation cases[] = {
        {"the clip, the helicopter and the first zoom", {"1", "61 down 1 400 240\n62 up 1 400 240\n", 80},
         {"1 effect danjia.mp3", "2 effect zhishengji.mp3", "61 effect jujing.mp3"}, {}},
        {"a touch during the zoom is ignored", {"1", "61 down 1 400 240\n62 up 1 400 240\n70 down 2 400 300\n71 up 2 400 300\n", 80},
         {"61 effect jujing.mp3"}, {"70 effect jujing.mp3"}},
        {"a shot, its shell, and none while the shell flies",
         {"1", "61 down 1 400 240\n62 up 1 400 240\n100 down 2 700 60\n101 up 2 700 60\n120 down 3 700 60\n121 up 3 700 60\n", 200},
         {"100 effect hit_sound_0.mp3", "100 effect fire_0.mp3", "144 effect shel_0.mp3"}, {"120 effect fire_0.mp3"}},
        {"the breath pauses the tune and its release rewinds it",
         {"1", "61 down 1 400 240\n62 up 1 400 240\n100 down 3 50 50\n160 up 3 50 50\n", 200},
         {"100 effect huxi.mp3", "100 pause", "160 rewind"}, {}},
        {"gun 0 fires cue 200 on any difficulty", {"3 --difficulty 2", "61 down 1 400 240\n62 up 1 400 240\n100 down 2 700 60\n101 up 2 700 60\n", 120},
         {"100 effect fire_0.mp3"}, {}},
    };
    for (const Expectation& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> lines = play(c.run);
        for (const std::string& line : c.lines)
            EXPECT_TRUE(has(lines, line)) << line;
        for (const std::string& line : c.absent)
            EXPECT_FALSE(has(lines, line)) << line;
    }
}

TEST_F(LevelRunTest, TheZoomLandsOnTheTouchedSpot)
{
    std::string dump;
    play({"1", "61 down 1 400 240\n62 up 1 400 240\n", 80}, &dump);
    // A touch at (400, 240) on the view scaled by 0.8 is panorama point (500, 300); centring it at
    // scale 3.4 gives 400 - 1700 = -1300 and 240 - 1020 = -780.
    EXPECT_NE(dump.find("ScreenLayer tag=-1 z=0 pos=(-1300.000,-780.000)"), std::string::npos) << dump.substr(0, 400);
    play({"1", "61 down 1 0 0\n62 up 1 0 0\n", 80}, &dump);
    // The corner would centre at (400, 240), which the clamp brings back to (120, 0).
    EXPECT_NE(dump.find("ScreenLayer tag=-1 z=0 pos=(120.000,0.000)"), std::string::npos) << dump.substr(0, 400);
}

TEST_F(LevelRunTest, ALevelOutsideOneToSixteenIsRefused)
{
    // The last entry has a valid level and a difficulty just past 2, so it checks that the refusal
    // covers the difficulty too.
    for (const char* level : {"0", "17", "x", "1 --difficulty 3"}) {
        int status = 0;
        play({level, "", 1}, nullptr, &status);
        EXPECT_NE(status, 0) << level;
    }
}

} // namespace
