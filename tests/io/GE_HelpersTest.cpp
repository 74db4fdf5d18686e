/*
 * Pins down the helpers that split and join paths, convert between narrow and wide strings, find
 * resources and read the clock. The path and string tests are pure tables of input and result. The
 * resource and clock tests replace state of the engine's shared objects, the file roots and the
 * clock function, so their fixtures put it back after each test. Outputs are often filled with a
 * marker beforehand, so that a value left alone can be told from one written.
 */
#include "io/GE_Helpers.h"

#include "engine/core/Files.h"
#include "engine/core/Platform.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

struct SplitCase {
    const wchar_t* path;
    bool withDrive;
    const wchar_t* drive;
    const wchar_t* dir;
    const wchar_t* fname;
    const wchar_t* ext;
};

// The directory runs up to the last slash or backslash, and the extension starts at the last dot
// after it: in /a/b.c/d the dot belongs to the directory, so there is no extension. A colon marks
// a drive only as the second character, which is why the one in file.txt:stream stays in the
// extension.
TEST(wsplitpath, SplitsIntoDriveDirectoryNameAndExtension)
{
    const SplitCase cases[] = {
        {L"C:\\dir\\name.ext", true, L"C:", L"\\dir\\", L"name", L".ext"},
        {L"name", true, L"", L"", L"name", L""},
        {L"", true, L"", L"", L"", L""},
        {L"data/npc1.sprite", true, L"", L"data/", L"npc1", L".sprite"},
        {L"/a/b.c/d", true, L"", L"/a/b.c/", L"d", L""},
        {L"a.b.c", true, L"", L"", L"a.b", L".c"},
        {L"dir/", true, L"", L"dir/", L"", L""},
        {L".hidden", true, L"", L"", L"", L".hidden"},
        {L"C:name.ext", true, L"C:", L"", L"name", L".ext"},
        {L"dir\\file.txt:stream", true, L"", L"dir\\", L"file", L".txt:stream"},
        // Without a drive output the drive stays in the directory part.
        {L"C:\\dir\\name.ext", false, nullptr, L"C:\\dir\\", L"name", L".ext"},
        {L"C:name.ext", false, nullptr, L"C:", L"name", L".ext"},
        {L"name.ext", false, nullptr, L"", L"name", L".ext"},
    };
    for (const SplitCase& c : cases) {
        const std::wstring path = c.path;
        // No part can be longer than the path, so its length plus a terminator is enough for each.
        // The '?' filling means an empty part has to be written as a terminator, not just skipped.
        std::vector<wchar_t> drive(path.size() + 1, L'?'), dir(path.size() + 1, L'?');
        std::vector<wchar_t> fname(path.size() + 1, L'?'), ext(path.size() + 1, L'?');
        wsplitpath(c.path, c.withDrive ? drive.data() : nullptr, dir.data(), fname.data(), ext.data());
        // Rows without a drive output hold a null pointer here, which must not be compared as a
        // string.
        if (c.withDrive) {
            EXPECT_EQ(std::wstring(drive.data()), c.drive) << path;
        }
        EXPECT_EQ(std::wstring(dir.data()), c.dir) << path;
        EXPECT_EQ(std::wstring(fname.data()), c.fname) << path;
        EXPECT_EQ(std::wstring(ext.data()), c.ext) << path;
    }
}

TEST(wsplitpath, NullOutputsAreNotWritten)
{
    std::vector<wchar_t> fname(16, L'?');
    wsplitpath(L"C:\\x\\y.z", nullptr, nullptr, fname.data(), nullptr);
    EXPECT_EQ(std::wstring(fname.data()), L"y");
}

TEST(GE_PathHelpers, AbsolutePathJoinsBaseAndRelative)
{
    // The relative path loses its leading dot and the base its last character: data/ and
    // ./npc1.sprite become data and /npc1.sprite. An empty side adds nothing.
    EXPECT_EQ(GE_GetAbsolutePath(L"./npc1.sprite", L"data/"), L"data/npc1.sprite");
    EXPECT_EQ(GE_GetAbsolutePath(L"./a", L""), L"/a");
    EXPECT_EQ(GE_GetAbsolutePath(L"", L"data/"), L"data");
    EXPECT_EQ(GE_GetAbsolutePath(L"", L""), L"");
}

TEST(GE_PathHelpers, FilePathIsDriveAndDirectoryForAnyLength)
{
    EXPECT_EQ(GE_GetFilePath(L"C:\\dir\\name.ext"), L"C:\\dir\\");
    EXPECT_EQ(GE_GetFilePath(L"data/npc1.sprite"), L"data/");
    EXPECT_EQ(GE_GetFilePath(L"name"), L"");
    EXPECT_EQ(GE_GetFilePath(L""), L"");
    // The directory is 5000 + 1 + 3000 + 1 = 8002 characters long, so a helper with a fixed buffer
    // of a usual path length would cut it or overrun.
    const std::wstring deep = std::wstring(5000, L'd') + L"/" + std::wstring(3000, L'e') + L"/";
    EXPECT_EQ(GE_GetFilePath(deep + L"file.png"), deep);
}

TEST(GE_PathHelpers, RelativePathStartsWithADot)
{
    EXPECT_FALSE(GE_IsRelativePath(L""));
    EXPECT_TRUE(GE_IsRelativePath(L"./a"));
    EXPECT_TRUE(GE_IsRelativePath(L"../a"));
    // The first character decides; a dot further in does not count.
    EXPECT_FALSE(GE_IsRelativePath(L"a/./b"));
    EXPECT_FALSE(GE_IsRelativePath(L"/a"));
}

TEST(GE_StringHelpers, NarrowingCutsToEightBitsAndWideningIsUnsigned)
{
    // U+0141 keeps its low eight bits, 0x41, and so turns into a second A.
    EXPECT_EQ(GE_U2A(L"A\u0141\u00ff"), std::string("A\x41\xff"));
    // The lengths are given because the text holds a null character, which must not end the
    // conversion.
    EXPECT_EQ(GE_U2A(std::wstring(L"a\0b", 3)), std::string("a\0b", 3));
    // Byte 0xe9 is negative where char is signed; widened with its sign it would not give U+00E9.
    EXPECT_EQ(GE_A2U("\xe9\x7f"), L"\u00e9\u007f");
    EXPECT_EQ(GE_A2U(""), L"");
}

// Fixture that makes a folder with one file in it the engine's only resource root.
class ResourcePathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedRoots = engine::Files::shared().roots();
        // The process id keeps test runs going on at the same time out of each other's folder.
        root = ::testing::TempDir() + "io_res_" + std::to_string(::getpid());
        // Leftovers of a run that had the same id would make mkdir fail. The file goes first,
        // since rmdir removes only empty folders.
        std::remove((root + "/npc1.sprite").c_str());
        ::rmdir(root.c_str());
        ASSERT_EQ(::mkdir(root.c_str(), 0700), 0);
        // The file stays empty, as the lookup is tested for the name and not the content.
        std::FILE* file = std::fopen((root + "/npc1.sprite").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
        engine::Files::shared().setRoots({root});
    }
    void TearDown() override
    {
        engine::Files::shared().setRoots(savedRoots);
        std::remove((root + "/npc1.sprite").c_str());
        ::rmdir(root.c_str());
    }

    std::vector<std::string> savedRoots;
    std::string root;
};

TEST_F(ResourcePathTest, LooksNamesUpThroughTheEngine)
{
    std::wstring out = L"unchanged";
    EXPECT_TRUE(GE_GetResourcePath(L"npc1.sprite", out));
    EXPECT_EQ(out, GE_A2U(root + "/npc1.sprite"));
    // A name the engine cannot find is a miss, and out keeps what it held.
    out = L"unchanged";
    EXPECT_FALSE(GE_GetResourcePath(L"npc9.sprite", out));
    EXPECT_EQ(out, L"unchanged");
    EXPECT_FALSE(GE_GetResourcePath(L"", out));
    EXPECT_EQ(out, L"unchanged");
}

// Fixture for tests that set the platform's clock; TearDown restores the real one even when a test
// fails.
class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Platform::shared().useRealClock(); }
    void setClock(uint32_t ms)
    {
        // The time is captured by value, because the clock is called after setClock has returned.
        engine::Platform::shared().setClock([ms] { return ms; });
    }
};

TEST_F(ClockTest, TimeIsThePlatformClockReadAsSigned32Bits)
{
    setClock(1234);
    EXPECT_EQ(GE_GetTime(), 1234);
    setClock(0xFFFFFFFFu);
    EXPECT_EQ(GE_GetTime(), -1);
    setClock(0x80000000u);
    EXPECT_EQ(GE_GetTime(), INT_MIN);
}

TEST_F(ClockTest, DifferencesSurviveTheWrap)
{
    setClock(0xFFFFFFF0u);
    const int before = GE_GetTime();
    setClock(0x10u);
    const int after = GE_GetTime();
    // The clock runs 16 ms up to the wrap and 16 beyond it, 0x20 in all. The subtraction is
    // unsigned because that wraps by definition, while signed overflow is undefined.
    EXPECT_EQ(static_cast<uint32_t>(after) - static_cast<uint32_t>(before), 0x20u);
}

TEST_F(ClockTest, RealClockAdvances)
{
    const int before = GE_GetTime();
    ::usleep(20000);
    const uint32_t elapsed = static_cast<uint32_t>(GE_GetTime()) - static_cast<uint32_t>(before);
    // The sleep is 20 ms; the lower bound leaves room for a coarse clock and the upper one for a
    // busy machine. A clock counting microseconds would show at least 20000 and fail.
    EXPECT_GE(elapsed, 15u);
    EXPECT_LT(elapsed, 5000u);
}

} // namespace
