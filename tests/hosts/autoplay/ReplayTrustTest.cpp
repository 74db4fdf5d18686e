// A record or a script may come from someone else: what it can make the program do, and how its
// faults are told.
#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game_test::readText;
using game_test::TempDir;

game_test::CommandResult sniper(const TempDir& dir, const std::vector<std::string>& args)
{
    return game_test::runCommand(dir, game_test::shellQuoted(SNIPER_EXE) + " --headless --no-gl --res " +
                                          game_test::shellQuoted(RES_DIR),
                                 args);
}

std::string record(const std::string& optionLine)
{
    return "# sniper record\n# option --seed 3\n# option " + optionLine + "\n# store int GameMoney 7\n# store bool tulvex true\n"
           "5 down 1 10 10\n6 up 1 10 10\n# frames 20\n";
}

// What a crafted record names is never written, nor the recorded save: the replay stops first.
TEST(ReplayTrust, ARecordCarriesOnlyTheOptionsThatShapeTheGame)
{
    TempDir dir;
    const std::string victim = dir.file("victim.txt");
    // Options that name a file or folder, one that is unknown, a good one with a second behind it
    // on the same line, and --lang with an option in place of its value. Each must stop the replay
    // with status 2.
    const std::string lines[] = {
        "--record " + victim,     "--screenshot " + victim, "--dump-scene " + victim,   "--host-log " + victim,
        "--audio-log " + victim,  "--tour-shots " + victim, "--data-dir " + victim,     "--res " + dir.path(),
        "--frobnicate",           "--seed 7 --record " + victim, "--lang --record",
    };
    for (const std::string& line : lines) {
        const std::string file = dir.write("run.txt", record(line));
        const auto r = sniper(dir, {"--replay", file, "--data-dir", dir.file("data")});
        EXPECT_EQ(r.status, 2) << line << ": " << r.err;
        EXPECT_NE(r.err.find(file + ":3: "), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(victim)) << line << " wrote its file";
        EXPECT_FALSE(fs::exists(dir.file("data/settings.txt"))) << line << ": the replay ran";
    }
    for (const char* line : {"--level 2", "--level 1\n# option --difficulty 1", "--lang zh", "--date 2026-12-24"}) {
        const auto r = sniper(dir, {"--replay", dir.write("run.txt", record(line)), "--data-dir", dir.file("fresh")});
        EXPECT_EQ(r.status, 0) << line << ": " << r.err;
        // The folder must go after each pass: the save left by one replay would make the next ask
        // for --replay-over.
        fs::remove_all(dir.file("fresh"));
    }
}

TEST(ReplayTrust, AReplayOverASaveNeedsToBeAskedForAndKeepsTheOldSave)
{
    TempDir dir;
    const std::string file = dir.write("run.txt", record("--lang en"));
    const std::string save = "int GameMoney 4242\nbool tulvex true\n";
    dir.write("data/settings.txt", save);

    // Without --replay-over the replay is refused before it touches the save: the message names
    // the option and the folder, and no copy is made.
    auto r = sniper(dir, {"--replay", file, "--data-dir", dir.file("data")});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("--replay-over"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(dir.file("data")), std::string::npos) << r.err;
    EXPECT_EQ(readText(dir.file("data/settings.txt")), save);
    EXPECT_FALSE(fs::exists(dir.file("data/settings.txt.damaged")));

    // With the option the old save survives as settings.txt.damaged, and the new settings.txt
    // comes from the record, with 7 in place of 4242.
    r = sniper(dir, {"--replay", file, "--data-dir", dir.file("data"), "--replay-over"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readText(dir.file("data/settings.txt.damaged")), save) << "the old save is kept beside it";
    EXPECT_NE(readText(dir.file("data/settings.txt")).find("int GameMoney 7\n"), std::string::npos)
        << "the replay starts from the recorded save";

    r = sniper(dir, {"--data-dir", dir.file("data"), "--frames", "1", "--replay-over"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("--replay-over goes with --replay"), std::string::npos) << r.err;
}

// A line quoted back in a message shows its control and non-UTF-8 bytes as escapes.
TEST(ReplayTrust, AQuotedLineCannotDriveTheTerminal)
{
    TempDir dir;
    // Holds two control bytes, 0x1b and 0x07, and two that are not UTF-8: 0xff never is, and 0xc3
    // needs a continuation byte after it. There are no blanks in it, so it stays one word within a
    // line.
    const std::string evil = "\x1b]0;owned\x07\x1b[2J\xff\xc3";
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // The \\x1b in the expected texts is four printed characters, not the byte. The first row puts
    // the text where the kind of input belongs, the second where the frame number belongs.
    const Case cases[] = {
        {{"--script", dir.write("s.txt", "5 " + evil + " 1 2 3\n")}, "unknown record '\\x1b]0;owned\\x07"},
        {{"--script", dir.write("t.txt", evil + "\n")}, "'\\x1b]0;owned\\x07\\x1b[2J\\xff\\xc3' is not a frame"},
        {{"--tour", dir.write("w.tour", "tap " + evil + " x\n")}, "not a step: tap \\x1b]0;owned"},
        {{"--replay", dir.write("r.txt", "# sniper record\n# frames 9" + evil + "\n"), "--data-dir", dir.file("d")},
         "'9\\x1b]0;owned"},
        {{"--replay", dir.write("o.txt", record(evil)), "--data-dir", dir.file("d")}, "'\\x1b]0;owned"},
    };
    for (const Case& c : cases) {
        const auto r = sniper(dir, c.args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // The check holds whether char is signed or not: 0xff is -1 or 255, and falls outside 0x20
        // to 0x7e either way. Only the line break is let through.
        for (const char byte : r.err)
            EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte < 0x7f)) << "a raw byte " << int(byte) << " in " << r.err;
    }
}

} // namespace
