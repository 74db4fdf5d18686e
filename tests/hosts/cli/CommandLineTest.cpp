// The programs' answers to bad input: a one-line message naming the file or value, and a non-zero
// status, never silence.
#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game_test::readText;
using game_test::TempDir;

using Result = game_test::CommandResult;
using game_test::shellQuoted;

// Runs program with args in folder, standard input from /dev/null.
Result run(const TempDir& dir, const std::string& program, const std::vector<std::string>& args,
           const std::string& environment = "")
{
    // The cd comes first so that anything a program writes under a relative name lands in the
    // test's own folder, where the tests look for it. The environment text stands right before the
    // program, so it can be an env prefix or shell commands that end in exec.
    return game_test::runCommand(dir, "cd " + shellQuoted(dir.path()) + " && " + environment + " " + shellQuoted(program), args);
}

// Counts line ends, so empty text gives 0 and a last line without a line end is not counted.
int lines(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

class SniperCommandLine : public ::testing::Test {
protected:
    Result sniper(std::vector<std::string> args, const std::string& environment = "")
    {
        // A complete set of options for a short run without a window; three frames are enough to
        // get through the start.
        const std::vector<std::string> base = {"--headless", "--no-gl", "--frames", "3", "--seed", "1",
                                               "--date", "2026-12-24", "--res", RES_DIR, "--data-dir",
                                               dir.file("data")};
        // The base goes in front, so a case that repeats an option comes after it: with --date
        // 2026-02-31 the command line holds two dates, and the later, bad one has to be noticed.
        args.insert(args.begin(), base.begin(), base.end());
        return run(dir, SNIPER_EXE, args, environment);
    }
    // googletest builds a new fixture for each test, so save files do not carry over from one test
    // to another, though calls within one test share the data folder.
    TempDir dir;
};

TEST_F(SniperCommandLine, BadInputStopsWithOneLineNamingItAndStatusTwo)
{
    const std::string script = dir.write("s.txt", "# taps\n10 down 1 100 100\ndown 1 100 100\n");
    fs::create_directory(dir.file("empty"));
    // names is the text the message must contain: the bad value, the path or the exact complaint.
    struct Case {
        std::vector<std::string> args;
        std::string names;
    };
    // /dev/zero has no end, so a reader without a limit on length would never return.
    // --screenshot-at 7 is well formed but lies past the three frames of the run, and the last
    // case names a folder where a picture file is wanted.
    const Case cases[] = {
        {{"--date", "2026-02-31"}, "2026-02-31"},
        {{"--date", "2026-1-1"}, "2026-1-1"},
        {{"--script", script}, script + ":3: 'down' needs a frame number"},
        {{"--script", "/dev/zero"}, "/dev/zero: longer than"},
        {{"--res", dir.file("nowhere")}, dir.file("nowhere")},
        {{"--res", dir.file("empty")}, dir.file("empty")},
        {{"--screenshot-at", "7", dir.file("a.png")}, "--screenshot-at 7"},
        {{"--dump-scene", dir.file("no/such/dump.txt")}, dir.file("no/such/dump.txt")},
        {{"--host-log", dir.file("no/host.log")}, dir.file("no/host.log")},
        {{"--screenshot", dir.path()}, dir.path()},
    };
    for (const Case& c : cases) {
        const Result r = sniper(c.args);
        EXPECT_EQ(r.status, 2) << c.args[0] << " " << c.args[1] << ": " << r.err;
        // Usage text may follow the message, so only what stands before it is counted. Without
        // any, find gives npos and substr keeps the whole text.
        EXPECT_EQ(lines(r.err.substr(0, r.err.find("usage:"))), 1) << r.err;
        EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
        // A completed run leaves settings.txt behind, as the next test shows, so its absence means
        // that the game stopped before it started playing.
        EXPECT_FALSE(fs::exists(dir.file("data/settings.txt"))) << c.args[0] << ": ran anyway";
    }
}

TEST_F(SniperCommandLine, WithoutHomeTheSaveFolderMustBeNamed)
{
    const std::vector<std::string> args = {"--headless", "--no-gl", "--frames", "3", "--res", RES_DIR};
    // Calls run directly, because the fixture's sniper would add the --data-dir whose absence is
    // tested here.
    const Result r = run(dir, SNIPER_EXE, args, "env -u HOME -u XDG_DATA_HOME");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--data-dir"), std::string::npos) << r.err;
    // A path built from an empty home would be relative and end up in the current folder, which
    // run has set to the test's own.
    EXPECT_FALSE(fs::exists(dir.file(".local"))) << "saved into the current folder";

    const Result named = run(dir, SNIPER_EXE, {"--headless", "--no-gl", "--frames", "3", "--res", RES_DIR,
                                               "--data-dir", dir.file("data")},
                             "env -u HOME -u XDG_DATA_HOME");
    // The same environment with only --data-dir added succeeds, so the refusal above came from the
    // missing folder and nothing else.
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_TRUE(fs::exists(dir.file("data/settings.txt")));
}

TEST_F(SniperCommandLine, AStoreThatCannotBeOpenedIsReportedAndLeftAlone)
{
    fs::create_directories(dir.file("data"));
    // A FIFO exists but is no regular file, and a plain open for reading waits until somebody
    // writes to it, so a careless start would hang here instead of failing.
    ASSERT_EQ(::mkfifo(dir.file("data/settings.txt").c_str(), 0644), 0);
    const Result r = sniper({});
    // An unusable save does not stop the game: it runs to its end with status 0 and one line on
    // stderr.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find(dir.file("data/settings.txt")), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_fifo(dir.file("data/settings.txt")));
    EXPECT_FALSE(fs::exists(dir.file("data/settings.txt.damaged")));
}

// The figure counts from the kernel's start of the process, not from main: a shell that waits and
// then becomes the game (exec) started the process that long before the game's own code ran.
TEST_F(SniperCommandLine, FirstFrameIsTimedFromTheStartOfTheProcess)
{
    const Result r = sniper({"--time-first-frame"}, "sleep 0.3; exec");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(lines(r.out), 1) << r.out;
    double earliest = 0, latest = 0;
    ASSERT_EQ(std::sscanf(r.out.c_str(), "first frame presented %lf to %lf ms after the process started", &earliest,
                          &latest), 2)
        << r.out;
    EXPECT_GE(earliest, 300 - 10) << r.out;   // less one tick of the kernel's start time
    EXPECT_LE(earliest, latest) << r.out;
    // The kernel gives the start only to a tick, so the program prints a range. Its width may be
    // one tick of 10 ms, with a little slack for the printed digits.
    EXPECT_LE(latest - earliest, 10.01) << r.out;
    EXPECT_LT(latest, 10000) << r.out;
}

TEST(ToolCommandLines, HelpIsUsageAndOptionsAreNeverFolders)
{
    TempDir dir;
    Result r = run(dir, SPXTOOL_EXE, {"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("usage: spxtool info"), std::string::npos) << r.out << r.err;

    struct Case {
        std::string file, says;
    };
    // Three paths that cannot be read as a sprite, each with a reason of its own, so one general
    // message for all of them would fail.
    const Case cases[] = {
        {dir.path(), "is a folder"},
        {"/dev/null", "not a regular file"},
        {dir.file("missing.sprite"), "no such file"},
    };
    for (const Case& c : cases) {
        r = run(dir, SPXTOOL_EXE, {"info", c.file});
        EXPECT_NE(r.status, 0) << c.file;
        EXPECT_NE(r.err.find(c.file), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }

#ifdef RESPACK_EXE
    r = run(dir, RESPACK_EXE, {"--help"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("--out"), std::string::npos) << r.out;
    // In order: an unknown option, a stray word without --out, --out without its value, --out
    // given twice, and a stray word after a good --out.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"-x"}, {"pack"}, {"--out"}, {"--out", "a", "--out", "b"}, {"--out", "a", "extra"}}) {
        r = run(dir, RESPACK_EXE, args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_EQ(lines(r.err.substr(0, r.err.find("usage:"))), 1) << r.err;
    }
    // Nothing was written anywhere: no folder named after an option or a stray word.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        left.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    // The two files hold the output captured from the commands; anything else would have been made
    // by the tool.
    EXPECT_EQ(left, (std::vector<std::string> {"err.txt", "out.txt"}));
#endif
}

} // namespace
