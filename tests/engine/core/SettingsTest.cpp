#include "engine/core/Settings.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

using testing_support::readText;
namespace fs = std::filesystem;

std::string printed(float value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class SettingsTest : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    const std::string file = dir.file("save.txt");
};

TEST_F(SettingsTest, WritesOneLinePerEntryAndFloatsReadBackExactly)
{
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
    for (std::size_t i = 0; i < std::size(floats); ++i)
        expected += "float f" + std::to_string(i) + " " + printed(floats[i]) + "\n";
    expected += "int neg -7\nbool quiet false\n";
    EXPECT_EQ(readText(file), expected);

    engine::Settings back;
    back.open(file);
    EXPECT_EQ(back.getInt("GameMoney"), 1500);
    EXPECT_EQ(back.getInt("neg"), -7);
    EXPECT_TRUE(back.getBool("MOUNT_MUSIC"));
    EXPECT_FALSE(back.getBool("quiet", true));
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
    EXPECT_EQ(store.getInt("flag", 9), 9);
    EXPECT_EQ(store.getInt("ratio", 9), 9);
    EXPECT_TRUE(store.getBool("count", true));
    EXPECT_FALSE(store.getBool("ratio", false));
    EXPECT_EQ(store.getFloat("count", 7.0f), 7.0f);
    EXPECT_EQ(store.getFloat("flag", 7.0f), 7.0f);
    // A set of another type replaces the entry.
    store.setFloat("count", 1.25f);
    EXPECT_EQ(store.getInt("count", -1), -1);
    EXPECT_EQ(store.getFloat("count"), 1.25f);
}

TEST_F(SettingsTest, NothingReachesTheFileBeforeFlush)
{
    engine::Settings store;
    store.open(file);
    store.setInt("a", 1);
    EXPECT_FALSE(fs::exists(file));
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readText(file), "int a 1\n");
    store.setInt("a", 2);
    EXPECT_EQ(readText(file), "int a 1\n");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readText(file), "int a 2\n");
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
    bool temporaryWasComplete = false;
    store.setBeforeRenameHook([&] {
        temporaryWasComplete = readText(file + ".tmp") == "int gold 250\nbool sound true\nfloat zoom 1.5\n";
        throw std::runtime_error("crash");
    });
    EXPECT_THROW(store.flush(), std::runtime_error);
    EXPECT_TRUE(temporaryWasComplete);
    EXPECT_EQ(readText(file), old);
    EXPECT_FALSE(fs::exists(file + ".tmp"));

    engine::Settings reopened;
    reopened.open(file);
    EXPECT_EQ(reopened.getInt("gold"), 100);
    EXPECT_FALSE(reopened.has("zoom"));
    EXPECT_FALSE(fs::exists(file + ".damaged"));

    // The store that saw the crash still holds its values and saves them next time.
    EXPECT_EQ(store.getInt("gold"), 250);
    store.setBeforeRenameHook(nullptr);
    ASSERT_TRUE(store.flush());
    reopened.open(file);
    EXPECT_EQ(reopened.getInt("gold"), 250);
    EXPECT_EQ(reopened.getFloat("zoom"), 1.5f);
}

TEST_F(SettingsTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty)
{
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"missing value", "int a\n"},
        {"extra word", "int a 1 2\n"},
        {"unknown type", "integer a 1\n"},
        {"not a number", "int a x\n"},
        {"int out of range", "int a 99999999999\n"},
        {"int with fraction", "int a 1.5\n"},
        {"bool not a word", "bool a 1\n"},
        {"float with junk", "float a 1.5x\n"},
        {"cut mid-line", "int a 1\nint b 2"},
        {"good line then garbage", "int a 1\n\x01\x02\x03\n"},
        {"windows line ends", "int a 1\r\n"},
    };
    for (const auto& [what, text] : cases) {
        fs::remove(file + ".damaged");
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
    const std::vector<std::pair<std::string, int>> cases = {
        {"", 0},
        {"\n\nint a 3\n\n", 3},
        {"int a 1\nint a 4\n", 4},
        {"int  a   7\n", 7},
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

TEST_F(SettingsTest, KeysThatCannotBeWrittenAreRefused)
{
    engine::Settings store;
    store.open(file);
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
    auto& shared = engine::Settings::shared();
    EXPECT_EQ(&shared, &engine::Settings::shared());
    shared.open(file);
    shared.setInt("a", 1);
    shared.open(dir.file("other.txt"));
    EXPECT_FALSE(shared.has("a"));
    EXPECT_EQ(shared.file(), dir.file("other.txt"));
    shared.open("");
    shared.clear();
}

} // namespace
