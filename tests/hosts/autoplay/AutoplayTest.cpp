// The bot through the real program: it wins the first levels on every difficulty, its exit status
// and summary lines tell what happened, and a recorded run replays exactly.
#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using game_test::readText;
using game_test::TempDir;

using Outcome = game_test::CommandResult;
using game_test::shellQuoted;

// sniper headless, on the null renderer unless gl, its output in the folder.
Outcome sniper(const TempDir& dir, const std::vector<std::string>& args, bool gl = false)
{
    // Both paths are quoted because they go into a shell command line and may hold spaces. The
    // tests that take pictures pass gl as true, which leaves out --no-gl.
    return game_test::runCommand(dir, shellQuoted(SNIPER_EXE) + " --headless" + (gl ? "" : " --no-gl") + " --res " + shellQuoted(RES_DIR), args);
}

// Keeps the lines that start with "level ", in the order printed; rfind with position 0 looks at
// the start of the line only, so the word further along does not count.
std::vector<std::string> summaryLines(const std::string& out)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("level ", 0) == 0)
            lines.push_back(line);
    return lines;
}


struct FirstLevels {
    int difficulty;
    bool fromMenu;   // the whole road from the main menu on a fresh save (the prize wheel first), or straight into level 1
};

class BotWinsFirstLevels : public ::testing::TestWithParam<FirstLevels> {};

TEST_P(BotWinsFirstLevels, ThreeLevelsOneAfterAnother)
{
    const FirstLevels c = GetParam();
    TempDir dir;
    // The seed, date and language are fixed so that each run meets the same game. Without --level
    // the run starts from the main menu on an empty folder, and the difficulty is not passed: the
    // summary must then show the 0 of that row.
    std::vector<std::string> args = {"--data-dir", dir.path(), "--seed", "5", "--date", "2026-12-24",
                                     "--lang", "en", "--autoplay-levels", "3", "--frames", "40000"};
    if (!c.fromMenu)
        args.insert(args.end(), {"--level", "1", "--difficulty", std::to_string(c.difficulty)});
    const Outcome r = sniper(dir, args);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> lines = summaryLines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    for (int level = 1; level <= 3; ++level) {
        // regex_match must cover the whole line, so a field too many or out of order fails too.
        // For level 2 on difficulty 1 the line begins "level 2 difficulty 1 frames ".
        const std::regex won("level " + std::to_string(level) + " difficulty " + std::to_string(c.difficulty) +
                             " frames [0-9]+ kills [0-9]+ shots [0-9]+ head-shots [0-9]+ result won");
        EXPECT_TRUE(std::regex_match(lines[level - 1], won)) << lines[level - 1];
    }
    // Each level's kills are its whole enemy count.
    EXPECT_NE(lines[0].find("kills 14 "), std::string::npos) << lines[0];
    // The blank after the number keeps 25 from matching 250. The counts are the same for all three
    // rows of the suite, whatever the difficulty.
    EXPECT_NE(lines[1].find("kills 25 "), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("kills 35 "), std::string::npos) << lines[2];
}

INSTANTIATE_TEST_SUITE_P(EveryDifficulty, BotWinsFirstLevels,
                         ::testing::Values(FirstLevels {0, true}, FirstLevels {1, false}, FirstLevels {2, false}),
                         [](const ::testing::TestParamInfo<FirstLevels>& info) {
                             // Becomes part of the test's name, which googletest wants unique and
                             // free of blanks and punctuation: Difficulty0FromTheMainMenu,
                             // Difficulty1FromLevelOne.
                             return "Difficulty" + std::to_string(info.param.difficulty) +
                                    (info.param.fromMenu ? "FromTheMainMenu" : "FromLevelOne");
                         });

TEST(Autoplay, ALostLevelMakesTheStatusOne)
{
    // No gold, no rounds and no kits: the soldiers win, the revive cannot be paid, the level is lost.
    // A novice plays: it leaves the fire button alone without rounds (the perfect bot presses it every
    // frame, and every press leaves two tips on the screen, which slows a long run down).
    TempDir dir;
    // Written before the run so that the program starts from it as its save; each line is a type,
    // a name and a value.
    dir.write("settings.txt", "int GameMoney 0\nint gun_zd0 0\nint GameHpNum 0\n");
    const Outcome r = sniper(dir, {"--data-dir", dir.path(), "--seed", "2", "--level", "1", "--difficulty", "2",
                               "--autoplay-levels", "1", "--autoplay-skill", "novice", "--frames", "20000"});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    const std::vector<std::string> lines = summaryLines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    // Kills and shots are pinned to 0, which shows that the level was lost without a round fired;
    // the .* takes in the head-shots field.
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("level 1 difficulty 2 frames [0-9]+ kills 0 shots 0 .* result lost")))
        << lines[0];
}

TEST(Autoplay, ARecordedRunReplaysExactly)
{
    // Two folders, so that the replay shares nothing with the first run but the record file passed
    // to it.
    TempDir played, replayed;
    // The replay's own folder holds another save: asked to, the record's starting store replaces it.
    replayed.write("settings.txt", "int GameMoney 99999\n");
    const std::string record = played.file("run.txt");
    const Outcome first = sniper(played, {"--data-dir", played.path(), "--seed", "9", "--lang", "zh", "--autoplay-levels",
                                      "2", "--frames", "30000", "--record", record, "--audio-log",
                                      played.file("audio.txt"), "--host-log", played.file("host.txt"),
                                      "--dump-scene", played.file("scene.txt")});
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    ASSERT_EQ(summaryLines(first.out).size(), 2u) << first.out;

    // Seed, language and frame count are left out because the record brings them. The log and dump
    // options are given again, now with paths in the second folder, and --replay-over is needed
    // because that folder already holds a save.
    const Outcome again = sniper(replayed, {"--replay", record, "--data-dir", replayed.path(), "--replay-over", "--audio-log",
                                        replayed.file("audio.txt"), "--host-log", replayed.file("host.txt"),
                                        "--dump-scene", replayed.file("scene.txt")});
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_TRUE(summaryLines(again.out).empty()) << "a replay plays the record, not the bot";
    // Compares whole files byte for byte. The first run's must not be empty, or two empty files
    // would count as a match. Equal settings.txt files show that the 99999 of the other save left
    // no trace.
    for (const char* file : {"audio.txt", "host.txt", "scene.txt", "settings.txt"}) {
        const std::string a = readText(played.file(file)), b = readText(replayed.file(file));
        EXPECT_FALSE(a.empty()) << file;
        EXPECT_TRUE(a == b) << file << " differs after the replay";
    }
}

TEST(Autoplay, ReplayRefusesWhatItCannotRepeat)
{
    TempDir dir;
    // Complete in itself, with the heading, an option and the closing frame count, so the rows
    // that use it are refused for their other arguments alone. The next two each lack something:
    // unfinished has no closing count, script no heading.
    const std::string good = dir.write("good.txt", "# sniper record\n# option --seed 1\n5 down 1 10 10\n# frames 9\n");
    const std::string unfinished = dir.write("unfinished.txt", "# sniper record\n5 down 1 10 10\n");
    const std::string script = dir.write("script.txt", "5 down 1 10 10\n");
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--replay", script, "--data-dir", dir.path()}, "not a record"},
        {{"--replay", unfinished, "--data-dir", dir.path()}, "did not end cleanly"},
        {{"--replay", good, "--data-dir", dir.path(), "--seed", "4"}, "--seed cannot go with --replay"},
        {{"--replay", good, "--data-dir", dir.path(), "--autoplay"}, "--autoplay cannot go with --replay"},
        {{"--replay", good}, "--replay needs --data-dir"},
        {{"--replay", dir.file("none.txt"), "--data-dir", dir.path()}, "cannot read"},
        {{"--autoplay", "--script", script, "--data-dir", dir.path()}, "choose one"},
        {{"--autoplay-levels", "0", "--data-dir", dir.path()}, "1 or more"},
    };
    for (const auto& c : cases) {
        const Outcome r = sniper(dir, c.args);
        // A refused command line ends with 2, unlike a lost level, which ends with 1.
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

} // namespace

namespace {

TEST(Tour, WalksByPicturesTakesItsShotsAndNamesTheStepItCannotTake)
{
    TempDir dir;
    // The name after shot becomes the file name: "shot help" writes help.png into the --tour-shots
    // folder.
    const std::string walk = dir.write("walk.tour", "# help and back\nwait 60\ntap m_help.png\nwait 20\nshot help\n"
                                                    "tap help_back.png\nshot page\n");
    const Outcome shots = sniper(dir, {"--data-dir", dir.path(), "--seed", "1", "--tour", walk, "--tour-shots",
                                       dir.path()}, true);
    ASSERT_EQ(shots.status, 0) << shots.err;
    const std::string help = readText(dir.file("help.png")), page = readText(dir.file("page.png"));
    // A PNG file starts with the byte 0x89 and the letters PNG; an empty text gives an empty
    // substr and fails here.
    EXPECT_EQ(help.substr(0, 4), "\x89PNG");
    EXPECT_EQ(page.substr(0, 4), "\x89PNG");
    EXPECT_NE(help, page) << "the second shot shows the next help page";

    // The file is well formed but its second step finds no such picture, so the status is 1, not
    // the 2 of the malformed files below.
    const Outcome lost = sniper(dir, {"--data-dir", dir.path(), "--tour",
                                      dir.write("lost.tour", "wait 5\ntap no_such_picture.png\n")});
    EXPECT_EQ(lost.status, 1);
    EXPECT_NE(lost.err.find("lost.tour:2: no no_such_picture.png on screen"), std::string::npos) << lost.err;

    const struct {
        const char* text;
        const char* says;
    } bad[] = {
        {"jump 3\n", "walk.tour:1: not a step"},
        {"wait\n", "walk.tour:1: not a step"},
        {"wait 5\ntap a.png middle\n", "walk.tour:2: not a step"},
        {"touch 1 2 3\n", "walk.tour:1: not a step"},
    };
    for (const auto& c : bad) {
        // Each pass overwrites walk.tour, so the messages all name the same file; the line number
        // is 2 where a good wait comes before the bad step.
        const Outcome r = sniper(dir, {"--data-dir", dir.path(), "--tour", dir.write("walk.tour", c.text)});
        EXPECT_EQ(r.status, 2) << c.text;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

} // namespace

namespace {

TEST(Autoplay, AReplayDrawsTheSamePicturesAtTheSameFrames)
{
    TempDir played, replayed;
    const std::string record = played.file("run.txt");
    // Both runs draw with gl. The second picture is taken at frame 420, where the run ends, so a
    // drift that builds up late still shows.
    const Outcome first = sniper(played, {"--data-dir", played.path(), "--seed", "4", "--level", "2", "--autoplay",
                                          "--frames", "420", "--record", record, "--screenshot-at", "200",
                                          played.file("a.png"), "--screenshot-at", "420", played.file("b.png")},
                                 true);
    ASSERT_EQ(first.status, 0) << first.err;
    const Outcome again = sniper(replayed, {"--replay", record, "--data-dir", replayed.path(), "--screenshot-at", "200",
                                            replayed.file("a.png"), "--screenshot-at", "420", replayed.file("b.png")},
                                 true);
    ASSERT_EQ(again.status, 0) << again.err;
    for (const char* shot : {"a.png", "b.png"}) {
        const std::string a = readText(played.file(shot)), b = readText(replayed.file(shot));
        ASSERT_FALSE(a.empty()) << shot;
        EXPECT_TRUE(a == b) << shot << " differs after the replay";
    }
}

} // namespace
