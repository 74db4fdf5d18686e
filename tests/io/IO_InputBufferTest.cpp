/*
 * Checks a read stream over a block of memory that the caller keeps. The fixture opens it on three
 * bytes, and the tests move through them by reading, seeking and skipping, then compare the
 * returned value with the position. Movement is clamped to the block, and a refused call leaves
 * the block and position as they were.
 */
#include "IoTestSupport.h"

#include "io/IO_InputBuffer.h"

#include <array>
#include <climits>

namespace {

class InputBufferTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(buffer.Open(bytes.data(), static_cast<int>(bytes.size()))); }

    // The buffer points into this array, so it must outlive the reads. FF and 00 are there because
    // they must come back as 255 and 0, never as the -1 that marks the end.
    const std::array<uint8_t, 3> bytes {0x41, 0xFF, 0x00};
    IO_InputBuffer buffer;
};

TEST_F(InputBufferTest, ReadsUnsignedBytesThenReportsTheEnd)
{
    EXPECT_EQ(buffer.Read(), 65);
    EXPECT_EQ(buffer.Read(), 255);
    EXPECT_EQ(buffer.Read(), 0);
    EXPECT_EQ(buffer.Read(), -1);
    std::array<char, 10> buf {};
    // At the end a block read gives 0, not -1, and the size still counts the whole block.
    EXPECT_EQ(buffer.Read(buf.data(), 10), 0);
    EXPECT_EQ(buffer.GetInputSize(), 3);
}

TEST_F(InputBufferTest, BlockReadCopiesWhatIsLeft)
{
    std::array<uint8_t, 10> buf {};
    buffer.Read();
    EXPECT_EQ(buffer.Read(buf.data(), -3), 0);
    EXPECT_EQ(buffer.Read(buf.data(), 0), 0);
    EXPECT_EQ(buffer.GetPosition(), 1);
    EXPECT_EQ(buffer.Read(buf.data(), 10), 2);
    EXPECT_EQ(buf[0], 0xFF);
    EXPECT_EQ(buf[1], 0x00);
    EXPECT_EQ(buffer.GetPosition(), 3);
}

TEST_F(InputBufferTest, SeekClampsToTheBlock)
{
    buffer.Seek(2, IO_SEEK_SET);
    EXPECT_EQ(buffer.Seek(-5, IO_SEEK_CUR), 0);
    EXPECT_EQ(buffer.Seek(100, IO_SEEK_SET), 3);
    EXPECT_EQ(buffer.Seek(-1, IO_SEEK_END), 2);
    // From position 2 this sum does not fit an int, so the clamp to 3 has to hold without wrapping
    // to a negative position.
    EXPECT_EQ(buffer.Seek(INT_MAX, IO_SEEK_CUR), 3);
    EXPECT_EQ(buffer.Seek(INT_MIN, IO_SEEK_END), 0);
    // GetBuffer points at the current position, which the last seek put back to 0.
    EXPECT_EQ(buffer.GetBuffer(), buffer.GetBase());
}

TEST_F(InputBufferTest, SeekWithAnUnknownOriginFailsAndStays)
{
    buffer.Seek(1, IO_SEEK_SET);
    // An unknown origin is the one seek here that fails; offsets out of range are clamped instead.
    EXPECT_EQ(buffer.Seek(0, 3), -1);
    EXPECT_EQ(buffer.GetPosition(), 1);
}

TEST_F(InputBufferTest, SkipIsARelativeSeekBothWaysAndGivesTheClampedPosition)
{
    EXPECT_EQ(buffer.Skip(2), 2);
    EXPECT_EQ(buffer.Skip(-2), 0);
    EXPECT_EQ(buffer.Read(), 0x41);
    EXPECT_EQ(buffer.Skip(-5), 0);
    EXPECT_EQ(buffer.Skip(10), 3);
}

TEST_F(InputBufferTest, OpenRefusesANullBlockOrANegativeSizeAndKeepsTheOldOne)
{
    buffer.Read();
    const std::array<uint8_t, 1> other {9};
    EXPECT_FALSE(buffer.Open(nullptr, 4));
    EXPECT_FALSE(buffer.Open(other.data(), -1));
    EXPECT_EQ(buffer.GetBase(), reinterpret_cast<const char*>(bytes.data()));
    EXPECT_EQ(buffer.GetPosition(), 1);
    EXPECT_EQ(buffer.Read(), 255);

    EXPECT_TRUE(buffer.Open(other.data(), 1));
    // A successful Open starts at the front of the new block, whatever the old position was.
    EXPECT_EQ(buffer.GetPosition(), 0);
    EXPECT_EQ(buffer.Read(), 9);
}

TEST_F(InputBufferTest, CloseForgetsTheBlock)
{
    buffer.Close();
    EXPECT_EQ(buffer.GetBase(), nullptr);
    EXPECT_EQ(buffer.GetInputSize(), 0);
    EXPECT_EQ(buffer.Read(), -1);
}

} // namespace
