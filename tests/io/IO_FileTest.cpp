/*
 * Checks the file streams against real files in the test temporary directory. The fixture gives
 * each test its own path, in narrow and wide form, and removes that file afterwards; writeFile
 * sets up the contents. Tests write through one stream, let it go out of scope, and read back
 * through another. The rest covers how missing files, closed streams and unusable paths are
 * reported through results instead of exceptions.
 */
#include "IoTestSupport.h"

#include "io/GE_Helpers.h"
#include "io/IO_InputDataStream.h"
#include "io/IO_InputFile.h"
#include "io/IO_OutputFile.h"

#include <unistd.h>

#include <array>
#include <cstdio>

namespace {

class FileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string dir = ::testing::TempDir();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and the process id keep tests that run at the same time in separate
        // processes off each other's files.
        narrowPath = dir + "io_file_" + info->name() + "_" + std::to_string(::getpid());
        path = GE_A2U(narrowPath);
    }
    // The result is ignored because some tests never create the file.
    void TearDown() override { std::remove(narrowPath.c_str()); }

    void writeFile(const Bytes& bytes)
    {
        IO_OutputFile out;
        // A failed ASSERT leaves only this helper, and the calling test carries on to its next
        // line. The stream is destroyed on return, before the caller opens the file again.
        ASSERT_TRUE(out.Open(path));
        ASSERT_EQ(out.Write(bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
    }

    std::string narrowPath;
    std::wstring path;
};

TEST_F(FileTest, WrittenBytesReadBackAndTheEndIsReported)
{
    {
        IO_OutputFile out;
        ASSERT_TRUE(out.Open(path));
        // Only the low byte of 0x141 is written, so it reads back as 0x41.
        EXPECT_EQ(out.Write(0x141), 1);
        const Bytes rest {0x00, 0xFF, 0x7F};
        EXPECT_EQ(out.Write(rest.data(), 3), 3);
        out.Flush();
        EXPECT_EQ(out.GetOutputSize(), 4);
    }
    IO_InputFile in;
    ASSERT_TRUE(in.Open(path));
    EXPECT_EQ(in.GetInputSize(), 4);
    EXPECT_EQ(in.GetPosition(), 0);
    EXPECT_EQ(in.Read(), 0x41);
    EXPECT_EQ(in.Read(), 0x00);
    // The size is that of the whole file, not what is left, so two reads do not change it.
    EXPECT_EQ(in.GetInputSize(), 4);
    EXPECT_EQ(in.GetPosition(), 2);
    std::array<uint8_t, 10> buf {};
    EXPECT_EQ(in.Read(buf.data(), 10), 2);
    EXPECT_EQ(buf[0], 0xFF);
    EXPECT_EQ(buf[1], 0x7F);
    // At the end a block read gives 0 while the single-byte read gives -1, so callers must test
    // for the one that fits their call.
    EXPECT_EQ(in.Read(buf.data(), 10), 0);
    EXPECT_EQ(in.Read(), -1);
}

TEST_F(FileTest, SeekUsesTheOriginNumbersAndPeeksLeaveThePosition)
{
    writeFile({10, 20, 30, 40, 50});
    IO_InputFile in;
    ASSERT_TRUE(in.Open(path));
    // The file has five bytes: 5 - 2 gives position 3, the peek leaves it there, 3 - 2 gives 1,
    // and the skip gives 2.
    EXPECT_EQ(in.Seek(-2, IO_SEEK_END), 3);
    EXPECT_EQ(in.PeekRead(), 40);
    EXPECT_EQ(in.Seek(-2, IO_SEEK_CUR), 1);
    EXPECT_EQ(in.Skip(1), 2);
    std::array<uint8_t, 2> buf {};
    EXPECT_EQ(in.PeekRead(buf.data(), 2), 2);
    EXPECT_EQ(buf[0], 30);
    EXPECT_EQ(in.GetPosition(), 2);
    EXPECT_EQ(in.Seek(0, IO_SEEK_SET), 0);
    EXPECT_EQ(in.Read(), 10);
}

TEST_F(FileTest, BlockOperationsWithNoBufferOrNoBytesDoNothing)
{
    writeFile({1, 2, 3});
    IO_InputFile in;
    ASSERT_TRUE(in.Open(path));
    std::array<uint8_t, 3> buf {};
    EXPECT_EQ(in.Read(nullptr, 3), 0);
    EXPECT_EQ(in.Read(buf.data(), 0), 0);
    EXPECT_EQ(in.Read(buf.data(), -1), 0);
    EXPECT_EQ(in.GetPosition(), 0);

    IO_OutputFile out;
    // Opening for writing empties the file, so the size of 0 below shows that none of the refused
    // writes added a byte.
    ASSERT_TRUE(out.Open(path));
    EXPECT_EQ(out.Write(nullptr, 3), 0);
    EXPECT_EQ(out.Write(buf.data(), 0), 0);
    EXPECT_EQ(out.Write(buf.data(), -1), 0);
    EXPECT_EQ(out.GetOutputSize(), 0);
}

TEST_F(FileTest, OpeningForWritingTruncates)
{
    writeFile({1, 2, 3, 4});
    writeFile({9});
    IO_InputFile in;
    ASSERT_TRUE(in.Open(path));
    EXPECT_EQ(in.GetInputSize(), 1);
}

TEST_F(FileTest, TypedReadPastTheEndOfAFileThrows)
{
    writeFile({0x00, 0x00, 0x01});
    IO_InputFile file;
    ASSERT_TRUE(file.Open(path));
    IO_InputDataStream in;
    ASSERT_TRUE(in.Open(&file));
    EXPECT_EQ(thrownCode([&] { in.ReadInt(); }), IO_Exception::END_OF_INPUT);
}

TEST_F(FileTest, MissingOrClosedFilesReportThroughResults)
{
    IO_InputFile in;
    EXPECT_FALSE(in.Open(path + L"_missing"));
    EXPECT_EQ(in.Read(), -1);
    std::array<uint8_t, 2> buf {};
    // A stream that is not open gives 0 for a block but -1 for a single byte, the same split as at
    // the end of a file.
    EXPECT_EQ(in.Read(buf.data(), 2), 0);
    EXPECT_EQ(in.Seek(0, IO_SEEK_SET), -1);
    EXPECT_EQ(in.GetPosition(), -1);
    EXPECT_EQ(in.GetInputSize(), -1);

    IO_OutputFile out;
    EXPECT_FALSE(out.Open(path + L"_no_such_dir/file"));
    // File writes report failure as 0, unlike the ring, which answers -1.
    EXPECT_EQ(out.Write('a'), 0);
    EXPECT_EQ(out.Write(buf.data(), 2), 0);
    EXPECT_EQ(out.GetOutputSize(), -1);
    out.Flush();
}

TEST_F(FileTest, PathsThatNarrowingWouldChangeAreRefused)
{
    writeFile({1});
    IO_InputFile in;
    // A NUL would cut the path short and a character above 0xFF would narrow to another one
    // ('/' from U+012F), so neither may open the file the narrowed bytes name.
    EXPECT_FALSE(in.Open(path + std::wstring(1, L'\0') + L"tail"));
    const std::wstring dir = GE_A2U(::testing::TempDir());
    const std::wstring name = path.substr(dir.size());
    // This swaps the separator at the end of the directory for U+012F, whose low byte is that of
    // '/'. The next line opens the same path with a real separator, which proves that the
    // character alone caused the refusal.
    EXPECT_FALSE(in.Open(dir.substr(0, dir.size() - 1) + L"\u012f" + name));
    EXPECT_TRUE(in.Open(dir.substr(0, dir.size() - 1) + L"/" + name));

    IO_OutputFile out;
    EXPECT_FALSE(out.Open(path + std::wstring(1, L'\0')));
    // The low byte of U+0100 is 0, so narrowing would end the path right where the existing file's
    // name ends.
    EXPECT_FALSE(out.Open(path + L"\u0100"));
}

TEST_F(FileTest, PathBytesAbove127OpenTheFileOfThoseBytes)
{
    // Each wide character up to 0xFF stands for one path byte, so U+00E9 becomes the single byte
    // E9 and not a UTF-8 pair.
    const std::wstring wide = path + L"\u00e9";
    const std::string narrow = narrowPath + "\xe9";
    {
        IO_OutputFile out;
        ASSERT_TRUE(out.Open(wide));
        out.Write('x');
    }
    IO_InputFile in;
    EXPECT_TRUE(in.Open(GE_A2U(narrow)));
    EXPECT_EQ(in.Read(), 'x');
    // TearDown removes only narrowPath, so this second name has to be removed here.
    std::remove(narrow.c_str());
}

} // namespace
