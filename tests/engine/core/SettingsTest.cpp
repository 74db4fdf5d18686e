/*
 * Checks a typed key-value store kept in a text file, from how values are written and read back to
 * what happens when the file or its folder is unusable. Values set in memory reach the disk on
 * flush, which fills a temporary beside the file and then renames it into place. Opening reads the
 * whole file or none of it: text that doesn't parse is moved to a numbered series of damaged
 * copies, while something that isn't a regular file stays where it is and turns saving off. Most
 * tests write raw bytes, open a store on them and compare the folder afterwards, so the exact file
 * names and line layout matter here.
 */
#include "engine/core/Settings.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using game_test::readText;
namespace fs = std::filesystem;

// Nine significant digits are enough to tell any two floats apart, so text in this form reads back
// to the same value.
std::string printed(float value)
{
    // The longest results, such as -1.17549435e-38, take about 15 characters, so nothing is cut
    // off.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

// Compares the stored bytes because == would accept -0.0 for 0.0.
bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// GoogleTest builds a new fixture for each test, so each one works with its own TempDir object.
class SettingsTest : public ::testing::Test {
protected:
    // Must stay above the two paths: members are initialized in order of declaration, file is made
    // from dir, and temporary from file.
    game_test::TempDir dir;
    const std::string file = dir.file("save.txt");
    // The name the store writes to before its rename. It ends in the process ID, so the tests can
    // work it out only because the store runs in this same process.
    const std::string temporary = file + ".tmp." + std::to_string(::getpid());

    // Sorts the names because a directory iterator gives them in no fixed order.
    std::vector<std::string> folderContents() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SettingsTest, WritesOneLinePerEntryAndFloatsReadBackExactly)
{
    // Hard cases for a decimal round trip: 0.1 and 1/3 have no exact binary form, 1e-38 lies below
    // FLT_MIN and so is subnormal, and 123456792 needs all nine digits.
    const float floats[] = {0.1f, 1.0f / 3.0f, 3.14159274f, -2.5f, 1e-38f, FLT_MAX, FLT_MIN, 123456792.0f, 0.0f};
    engine::Settings store;
    store.open(file);
    store.setInt("GameMoney", 1500);
    store.setInt("neg", -7);
    store.setBool("MOUNT_MUSIC", true);
    store.setBool("quiet", false);
    for (std::size_t i = 0; i < std::size(floats); ++i)
        store.setFloat("f" + std::to_string(i), floats[i]);
    ASSERT_TRUE(store.flush());

    std::string expected = "int GameMoney 1500\nbool MOUNT_MUSIC true\n";
    // The expected text is in byte order of the keys, not in the order they were set: capitals
    // come before small letters, so GameMoney and MOUNT_MUSIC lead, then f0 to f8, neg and quiet.
    // The f keys follow their index only while it has one digit; f10 would sort before f2.
    for (std::size_t i = 0; i < std::size(floats); ++i)
        expected += "float f" + std::to_string(i) + " " + printed(floats[i]) + "\n";
    expected += "int neg -7\nbool quiet false\n";
    EXPECT_EQ(readText(file), expected);

    engine::Settings back;
    back.open(file);
    EXPECT_EQ(back.getInt("GameMoney"), 1500);
    EXPECT_EQ(back.getInt("neg"), -7);
    EXPECT_TRUE(back.getBool("MOUNT_MUSIC"));
    // The default is the opposite of the stored value, so a key lost on the way would show.
    EXPECT_FALSE(back.getBool("quiet", true));
    // The default of -1 is not among the floats, so a missing entry can't pass for a match.
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_TRUE(sameBits(back.getFloat("f" + std::to_string(i), -1), floats[i])) << floats[i];
}

TEST_F(SettingsTest, AbsentAndOtherTypedKeysGiveTheDefault)
{
    engine::Settings store;
    store.open(file);
    store.setInt("count", 3);
    store.setBool("flag", true);
    store.setFloat("ratio", 0.5f);
    EXPECT_EQ(store.getInt("absent", 42), 42);
    EXPECT_TRUE(store.getBool("absent", true));
    EXPECT_EQ(store.getFloat("absent", 2.5f), 2.5f);
    // A stored value is not converted to the type asked for: flag holds true, yet an int read
    // gives 9 rather than 1.
    EXPECT_EQ(store.getInt("flag", 9), 9);
    EXPECT_EQ(store.getInt("ratio", 9), 9);
    EXPECT_TRUE(store.getBool("count", true));
    EXPECT_FALSE(store.getBool("ratio", false));
    EXPECT_EQ(store.getFloat("count", 7.0f), 7.0f);
    EXPECT_EQ(store.getFloat("flag", 7.0f), 7.0f);
    // A set of another type replaces the entry.
    store.setFloat("count", 1.25f);
    // A key has one entry whatever its type, so the earlier int 3 is gone and not merely hidden
    // behind the float.
    EXPECT_EQ(store.getInt("count", -1), -1);
    EXPECT_EQ(store.getFloat("count"), 1.25f);
}

TEST_F(SettingsTest, NothingReachesTheFileBeforeFlush)
{
    engine::Settings store;
    store.open(file);
    store.setInt("a", 1);
    // Opening a path with no file doesn't create one either.
    EXPECT_FALSE(fs::exists(file));
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readText(file), "int a 1\n");
    store.setInt("a", 2);
    EXPECT_EQ(readText(file), "int a 1\n");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readText(file), "int a 2\n");
    // The folder holds a single entry, so neither flush left its temporary behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(SettingsTest, CrashBetweenWriteAndRenameKeepsTheOldFile)
{
    engine::Settings store;
    store.open(file);
    store.setInt("gold", 100);
    store.setBool("sound", true);
    ASSERT_TRUE(store.flush());
    const std::string old = readText(file);

    store.setInt("gold", 250);
    store.setFloat("zoom", 1.5f);
    // Starts false so that a hook that is never called fails the test too.
    bool temporaryWasComplete = false;
    // The hook runs when the temporary is written and the rename is still to come. Reading it
    // there shows that the full new text is already on disk under the other name, so the rename
    // swaps one complete file for another.
    store.setBeforeRenameHook([&] {
        temporaryWasComplete = readText(temporary) == "int gold 250\nbool sound true\nfloat zoom 1.5\n";
        throw std::runtime_error("crash");
    });
    // The exception passes through flush to the caller. Unlike a killed process it unwinds the
    // stack, which is why the temporary can be gone afterwards.
    EXPECT_THROW(store.flush(), std::runtime_error);
    EXPECT_TRUE(temporaryWasComplete);
    EXPECT_EQ(readText(file), old);
    EXPECT_FALSE(fs::exists(temporary));

    engine::Settings reopened;
    reopened.open(file);
    EXPECT_EQ(reopened.getInt("gold"), 100);
    EXPECT_FALSE(reopened.has("zoom"));
    EXPECT_FALSE(fs::exists(file + ".damaged"));

    // The store that saw the crash still holds its values and saves them next time.
    EXPECT_EQ(store.getInt("gold"), 250);
    // Takes the hook away; otherwise the next flush would throw again.
    store.setBeforeRenameHook(nullptr);
    ASSERT_TRUE(store.flush());
    reopened.open(file);
    EXPECT_EQ(reopened.getInt("gold"), 250);
    EXPECT_EQ(reopened.getFloat("zoom"), 1.5f);
}

TEST_F(SettingsTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty)
{
    // Each text has one fault, and one is enough to refuse the whole file. In the cut and garbage
    // cases the first line, int a 1, is good by itself, yet a must not be loaded. 99999999999 is
    // beyond the 2147483647 that a 32-bit int can hold.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"missing value", "int a\n"},
        {"extra word", "int a 1 2\n"},
        {"unknown type", "integer a 1\n"},
        {"not a number", "int a x\n"},
        {"int out of range", "int a 99999999999\n"},
        {"int with fraction", "int a 1.5\n"},
        {"bool not a word", "bool a 1\n"},
        {"float with junk", "float a 1.5x\n"},
        {"cut mid-line", "int a 1\nint b"},
        {"good line then garbage", "int a 1\n\x01\x02\x03\n"},
        {"carriage return inside a line", "int a\r1\n"},
    };
    for (const auto& [what, text] : cases) {
        // The cases share one folder, so the last case's copy is removed first; otherwise it would
        // be pushed down the series. Removing a name that isn't there is no error.
        fs::remove(file + ".damaged");
        // The unnamed stream is destroyed at the end of the statement, so the text is written out
        // before the store opens the file.
        std::ofstream(file, std::ios::binary) << text;
        engine::Settings store;
        store.open(file);
        EXPECT_FALSE(store.has("a")) << what;
        EXPECT_FALSE(fs::exists(file)) << what;
        EXPECT_EQ(readText(file + ".damaged"), text) << what;

        // The next flush writes a fresh file and leaves the damaged copy alone.
        store.setInt("b", 5);
        ASSERT_TRUE(store.flush()) << what;
        EXPECT_EQ(readText(file), "int b 5\n") << what;
        EXPECT_EQ(readText(file + ".damaged"), text) << what;
    }
}

TEST_F(SettingsTest, ReadableFilesAreKept)
{
    // Pairs a file's text with the value expected for a. When a key appears twice the last line
    // wins, so 1 and then 4 gives 4. Take care when adding texts after the byte-order mark: a hex
    // escape runs on through every hex digit, so a word starting with a to f would be swallowed by
    // \xBF, while the i of int ends it.
    const std::vector<std::pair<std::string, int>> cases = {
        {"", 0},
        {"\n\nint a 3\n\n", 3},
        {"int a 1\nint a 4\n", 4},
        {"int  a   7\n", 7},
        // As a text editor may leave the file: CRLF line ends, no newline after the last line.
        {"int a 5\r\nint b 6\r\n", 5},
        {"int b 6\nint a 8", 8},
        {"int b 6\r\nint a 9\r", 9},
        {"\r\nint a 2\r\n\r\n", 2},
        // A byte-order mark at the start and tabs between the words, as editors write them.
        {"\xEF\xBB\xBFint a 11\n", 11},
        {"\xEF\xBB\xBF\r\nint a 12\r\n", 12},
        {"int\ta\t13\n", 13},
        {"\tint \t a\t 14 \t\r\n", 14},
    };
    for (const auto& [text, a] : cases) {
        std::ofstream(file, std::ios::binary) << text;
        engine::Settings store;
        store.open(file);
        EXPECT_EQ(store.getInt("a", 0), a) << text;
        EXPECT_TRUE(fs::exists(file)) << text;
        EXPECT_FALSE(fs::exists(file + ".damaged")) << text;
    }
}

TEST_F(SettingsTest, TheWriterKeepsLineFeedsAndAFinalNewline)
{
    // Keys out of order, CRLF line ends and no last newline: the three things the writer doesn't
    // carry over.
    std::ofstream(file, std::ios::binary) << "bool tulvex true\r\nint GameMoney 812\r\nfloat gun_mosun0 0.5";
    engine::Settings store;
    store.open(file);
    EXPECT_EQ(store.getInt("GameMoney"), 812);
    EXPECT_EQ(store.getFloat("gun_mosun0"), 0.5f);
    // No value was set since opening, yet the flush rewrites the file from the loaded entries,
    // sorted and with plain line feeds.
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readText(file), "int GameMoney 812\nfloat gun_mosun0 0.5\nbool tulvex true\n");
}

TEST_F(SettingsTest, EveryDamagedCopyIsKeptNewestFirstUpToTheCap)
{
    // The extra word makes the line unreadable, and the number tells the copies apart.
    const auto damage = [&](int n) { return "int a " + std::to_string(n) + " junk\n"; };
    // Two more than the cap, so the series overflows twice.
    const int damages = engine::Settings::kDamagedCopies + 2;
    for (int n = 0; n < damages; ++n) {
        std::ofstream(file, std::ios::binary) << damage(n);
        engine::Settings store;
        store.open(file);
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(readText(file + ".damaged"), damage(n));
        if (n >= 1) {
            // The copy before this one has moved down a place to make room for the newest.
            EXPECT_EQ(readText(file + ".damaged.1"), damage(n - 1)) << n;
        }
    }
    // The newest copies stay, each under its own name; the two oldest were dropped.
    for (int copy = 0; copy < engine::Settings::kDamagedCopies; ++copy)
        EXPECT_EQ(readText(engine::Settings::damagedCopy(file, copy)), damage(damages - 1 - copy)) << copy;
    // The copies are all the folder holds: each damaged file was moved away and no store flushed a
    // new one.
    EXPECT_EQ(folderContents().size(), std::size_t(engine::Settings::kDamagedCopies));
}

TEST_F(SettingsTest, AStoreThatCannotBeOpenedIsReportedAndNeverWrittenOver)
{
    // make puts the obstacle at the file's path, untouched tells whether it is still there as
    // made, and reason is a piece of the message the store must print.
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<bool()> untouched;
        const char* reason;
    };
    // The folder holds a file so that emptying or replacing it would be noticed. The ASSERT in the
    // pipe case leaves only its lambda, not the test.
    const Case cases[] = {
        {"a folder", [&] { fs::create_directory(file); std::ofstream(file + "/keep") << "x"; },
         [&] { return fs::is_directory(file) && readText(file + "/keep") == "x"; }, "folder"},
        // A pipe must not hold up the start waiting for a writer.
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, [&] { return fs::is_fifo(file); },
         "not a regular file"},
        // Linked to a device: nothing is read from it, however much it could give.
        {"a device", [&] { fs::create_symlink("/dev/zero", file); }, [&] { return fs::is_symlink(file); },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        // Clears the last case's obstacle whatever its kind; a symlink is removed itself, not what
        // it points to.
        fs::remove_all(file);
        c.make();
        // Capturing starts before open, so the single line allowed below covers the open and both
        // flushes together.
        testing::internal::CaptureStderr();
        engine::Settings store;
        store.open(file);
        store.setInt("GameMoney", 1);
        EXPECT_FALSE(store.flush()) << c.what;
        EXPECT_FALSE(store.flush()) << c.what;
        // Inside this loop the name hides the helper function printed().
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(store.canSave()) << c.what;
        EXPECT_TRUE(c.untouched()) << c.what;
        // What can't be opened as a file is not treated as damage, so it isn't moved aside.
        EXPECT_FALSE(fs::exists(file + ".damaged")) << c.what;
        // One line, naming the file and the reason.
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        EXPECT_NE(printed.find(file), std::string::npos) << printed;
        EXPECT_NE(printed.find(c.reason), std::string::npos) << printed;
    }
    // A store opened afresh on a readable file saves again.
    fs::remove_all(file);
    engine::Settings store;
    store.open(file);
    store.setInt("a", 1);
    EXPECT_TRUE(store.flush());
}

TEST_F(SettingsTest, AFileLargerThanTheCapIsDamage)
{
    // One good line followed by blank lines, which a readable file may hold, up to one byte over
    // the cap. Only the size can be the reason for refusing it.
    std::string big = "int a 1\n";
    while (big.size() <= engine::Settings::kMaxFileSize)
        big += "\n";
    std::ofstream(file, std::ios::binary) << big;
    engine::Settings store;
    store.open(file);
    EXPECT_FALSE(store.has("a"));
    EXPECT_EQ(fs::file_size(file + ".damaged"), big.size());
    // Damage has been set aside, so the path is free again and saving stays on, unlike with a
    // folder or pipe.
    EXPECT_TRUE(store.canSave());

    // Cut to exactly the cap, the same text is accepted: the limit itself is still allowed.
    big.resize(engine::Settings::kMaxFileSize);
    std::ofstream(file, std::ios::binary) << big;
    store.open(file);
    EXPECT_EQ(store.getInt("a"), 1);
}

TEST_F(SettingsTest, AFailedSaveIsReportedOncePerCauseAndTriedAgain)
{
    const std::string folder = dir.file("data");
    fs::create_directory(folder);
    const std::string inFolder = folder + "/save.txt";
    engine::Settings store;
    store.open(inFolder);
    store.setInt("gold", 7);
    // The folder goes only after open, so it is the flush that meets the failure.
    fs::remove_all(folder);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    std::string printed = testing::internal::GetCapturedStderr();
    // Three failed flushes with one cause print a single line, though each still returns false.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find(inFolder), std::string::npos) << printed;
    EXPECT_NE(store.lastError().find("No such file"), std::string::npos) << store.lastError();

    fs::create_directory(folder);
    testing::internal::CaptureStderr();
    // The gold set before the failures is still held and still due, so a flush without a new set
    // saves it.
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(store.lastError().empty());
    // Ends this capture before the next one starts, as GoogleTest allows only one on stderr at a
    // time.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(readText(inFolder), "int gold 7\n");

    // After a success the same cause is news again.
    fs::remove_all(folder);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.flush());
    printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
}

TEST_F(SettingsTest, LeftoverTemporariesNeitherBlockNorStay)
{
    // A folder at the old fixed temporary name, and temporaries of runs killed mid-save.
    fs::create_directory(file + ".tmp");
    std::ofstream(file + ".tmp.4242") << "int half";
    // This one has the very name the store will use for its own save.
    std::ofstream(temporary) << "int half";
    fs::create_directory(file + ".tmp.77");
    std::ofstream(file + ".tmp.notours") << "x";

    engine::Settings store;
    store.open(file);
    // The leftovers go at open, before anything is flushed.
    EXPECT_FALSE(fs::exists(file + ".tmp.4242"));
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_TRUE(fs::exists(file + ".tmp.notours"));   // not a name this store makes
    EXPECT_TRUE(fs::is_directory(file + ".tmp.77"));  // not a file this store makes
    store.setInt("gold", 3);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(readText(file), "int gold 3\n");
    EXPECT_FALSE(fs::exists(temporary));
}

TEST_F(SettingsTest, KeepCopySetsTheFileAsItStandsAside)
{
    // The CRLF shows whether the copy is made byte for byte: text written anew from the loaded
    // values would end in a plain line feed.
    std::ofstream(file, std::ios::binary) << "int GameMoney 5\r\n";
    std::ofstream(file + ".damaged", std::ios::binary) << "older";
    engine::Settings store;
    store.open(file);
    testing::internal::CaptureStderr();
    // Copies rather than moves: the file stays in place with its values loaded, and the older
    // damaged copy shifts to .damaged.1.
    EXPECT_TRUE(store.keepCopy());
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find(file + ".damaged"), std::string::npos) << printed;
    EXPECT_EQ(readText(file + ".damaged"), "int GameMoney 5\r\n");
    EXPECT_EQ(readText(file + ".damaged.1"), "older");
    EXPECT_EQ(readText(file), "int GameMoney 5\r\n");
    EXPECT_EQ(store.getInt("GameMoney"), 5);
    EXPECT_TRUE(store.canSave());

    // The same file again (a start that stopped before it saved): the copies stay as they are.
    store.open(file);
    // The file equals the newest copy, so the call succeeds without adding another. Repeated
    // starts would otherwise push older copies out of the series.
    EXPECT_TRUE(store.keepCopy());
    EXPECT_EQ(readText(file + ".damaged.1"), "older");
    EXPECT_FALSE(fs::exists(file + ".damaged.2"));
}

TEST_F(SettingsTest, KeysThatCannotBeWrittenAreRefused)
{
    engine::Settings store;
    store.open(file);
    // A space or tab would split the key into two words and a line break would end its line early.
    // Such a line makes the whole file unreadable at the next open, taking the good entries with
    // it.
    for (const char* key : {"", "two words", "line\nbreak", "tab\there"}) {
        store.setInt(key, 1);
        store.setBool(key, true);
        store.setFloat(key, 1.0f);
        EXPECT_FALSE(store.has(key)) << key;
    }
    store.setInt("ok", 1);
    ASSERT_TRUE(store.flush());
    engine::Settings back;
    back.open(file);
    EXPECT_EQ(back.getInt("ok"), 1);
    EXPECT_FALSE(fs::exists(file + ".damaged"));
}

TEST_F(SettingsTest, FlushFailsWhereTheFileCannotBeWritten)
{
    engine::Settings store;
    store.open(dir.file("no-such-folder/save.txt"));
    store.setInt("a", 1);
    EXPECT_FALSE(store.flush());

    engine::Settings memory;
    memory.open("");
    memory.setInt("a", 1);
    EXPECT_TRUE(memory.flush());
    EXPECT_EQ(memory.getInt("a"), 1);
}

TEST_F(SettingsTest, OpenReplacesWhatWasInMemory)
{
    // One object serves the whole process and outlives this test, so the test clears it at the
    // end.
    auto& shared = engine::Settings::shared();
    EXPECT_EQ(&shared, &engine::Settings::shared());
    shared.open(file);
    shared.setInt("a", 1);
    shared.open(dir.file("other.txt"));
    // Opening drops what was in memory even though a was never flushed.
    EXPECT_FALSE(shared.has("a"));
    EXPECT_EQ(shared.file(), dir.file("other.txt"));
    shared.open("");
    shared.clear();
}

} // namespace
