// Reading a record's header back into the command line of its replay.
#include "hosts/common/RecordHeader.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using game_test::TempDir;

TEST(RecordHeader, TheReplayGetsTheRecordsOptionsItsInputAndItsLength)
{
    TempDir dir;
    const std::string record = dir.write("run.txt", "# sniper record\n# option --seed 7\n# option --date 2026-12-24\n"
                                                    "# option --lang zh\n# option --level 3\n# option --difficulty 1\n"
                                                    "# store int GameMoney 120\n# store bool firstOpen false\n"
                                                    "12 down 1 400 240\n13 up 1 400 240\n# frames 480\n");
    std::vector<std::string> args = {"sniper", "--headless", "--replay", record, "--data-dir", dir.path()};
    std::vector<std::string> store;
    bool replaying = false;
    std::string error;
    // The recorded options go in right after the program name and the caller's own follow in their
    // order. --replay and its value give way to --script with the record at the end, then --frames
    // from the closing line. The store lines lose only the "# store " in front.
    ASSERT_TRUE(hosts::expandReplay(args, store, replaying, error)) << error;
    EXPECT_TRUE(replaying);
    const std::vector<std::string> expected = {"sniper", "--seed", "7", "--date", "2026-12-24", "--lang", "zh",
                                               "--level", "3", "--difficulty", "1", "--headless", "--data-dir",
                                               dir.path(), "--script", record, "--frames", "480"};
    EXPECT_EQ(args, expected);
    EXPECT_EQ(store, (std::vector<std::string> {"int GameMoney 120", "bool firstOpen false"}));
}

TEST(RecordHeader, AShorterReplayKeepsItsOwnFrameCountAndARunWithoutReplayIsLeftAlone)
{
    TempDir dir;
    const std::string record = dir.write("run.txt", "# sniper record\n# frames 480\n");
    std::vector<std::string> args = {"sniper", "--replay", record, "--frames", "100", "--data-dir", dir.path()};
    std::vector<std::string> store {"left over"};
    bool replaying = false;
    std::string error;
    ASSERT_TRUE(hosts::expandReplay(args, store, replaying, error)) << error;
    // The caller's --frames 100 wins, so the record's 480 is not added. store began with an entry
    // to show that the call empties it.
    EXPECT_EQ(args, (std::vector<std::string> {"sniper", "--frames", "100", "--data-dir", dir.path(), "--script", record}));
    EXPECT_TRUE(store.empty()) << "a record without a save file starts from none";

    // replaying still has its value from the call above, so this also shows that a run without
    // --replay sets it back to false.
    std::vector<std::string> plain = {"sniper", "--headless"};
    ASSERT_TRUE(hosts::expandReplay(plain, store, replaying, error));
    EXPECT_FALSE(replaying);
    EXPECT_EQ(plain, (std::vector<std::string> {"sniper", "--headless"}));
}

// A frame count that is no frame number is refused as a script's would be, never run for ever.
TEST(RecordHeader, AFrameCountMustBeAFrameNumber)
{
    struct Case {
        const char* line;
        const char* says;
    };
    // Each line stands second in the file, hence the :2: in the messages. The first number has
    // twenty digits and is above 2^64 - 1, so it fits no 64-bit integer; 12x must fail as a whole
    // rather than be read as 12.
    const Case cases[] = {
        {"# frames 99999999999999999999", "run.txt:2: frame number 99999999999999999999 is too big"},
        {"# frames -3", "run.txt:2: a frame count is 0 or more, not -3"},
        {"# frames ", "run.txt:2: '' is not a frame number"},
        {"# frames 12x", "run.txt:2: '12x' is not a frame number"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        hosts::RecordHeader header;
        std::string error;
        EXPECT_FALSE(header.read(dir.write("run.txt", std::string("# sniper record\n") + c.line + "\n"), error)) << c.line;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(RecordHeader, TheStartingStoreIsWrittenBackOrRemoved)
{
    TempDir dir;
    const std::string file = dir.write("settings.txt", "int GameMoney 5\n");
    // The list replaces the whole file rather than being merged in: the 5 is gone, and each entry
    // becomes a line of its own.
    ASSERT_TRUE(hosts::writeStore(file, {"int GameMoney 120", "int GameHpNum 2"}));
    EXPECT_EQ(game_test::readText(file), "int GameMoney 120\nint GameHpNum 2\n");
    // An empty list stands for a run that began without a save, so the file is removed rather than
    // left empty.
    ASSERT_TRUE(hosts::writeStore(file, {}));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(hosts::writeStore(file, {})) << "no file to remove is no failure";
}

} // namespace
