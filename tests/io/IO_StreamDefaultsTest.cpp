/*
 * Checks how block reads, peeks, skips and block writes behave on streams that supply little more
 * than a single-byte operation. SequenceStream and LimitedSink are such minimal streams, with no
 * position to return to, so a peek there uses up what it reads. IO_InputBuffer can seek, and the
 * same peeks leave its position alone.
 */
#include "IoTestSupport.h"

#include "io/IO_InputBuffer.h"

#include <array>

namespace {

TEST(IO_InputStreamDefaults, BlockReadStopsAtTheEndAndMovesNothingForNegativeCounts)
{
    SequenceStream stream({1, 2, 3});
    std::array<uint8_t, 8> buf {};
    EXPECT_EQ(stream.Read(buf.data(), -4), 0);
    EXPECT_EQ(stream.consumed(), 0u);
    EXPECT_EQ(stream.Read(buf.data(), 2), 2);
    EXPECT_EQ(buf[0], 1);
    EXPECT_EQ(buf[1], 2);
    // One of the three bytes is left, so asking for 8 gives the short count 1. Only the call after
    // that, with nothing left, gives 0.
    EXPECT_EQ(stream.Read(buf.data(), 8), 1);
    EXPECT_EQ(buf[0], 3);
    EXPECT_EQ(stream.Read(buf.data(), 8), 0);
}

TEST(IO_InputStreamDefaults, PeeksConsumeAndSkipFailsOnAStreamThatCannotSeek)
{
    SequenceStream stream({7, 8, 9, 10});
    EXPECT_EQ(stream.PeekRead(), 7);
    EXPECT_EQ(stream.consumed(), 1u);
    std::array<uint8_t, 2> buf {};
    EXPECT_EQ(stream.PeekRead(buf.data(), 2), 2);
    EXPECT_EQ(stream.consumed(), 3u);
    EXPECT_EQ(stream.Skip(1), -1);
    EXPECT_EQ(stream.Seek(0, IO_SEEK_SET), -1);
    EXPECT_EQ(stream.GetPosition(), -1);
    EXPECT_EQ(stream.GetInputSize(), -1);
    // The two peeks used up 7, 8 and 9, while the failed skip and seek took nothing, so 10 comes
    // next.
    EXPECT_EQ(stream.Read(), 10);
    EXPECT_EQ(stream.PeekRead(), -1);
    EXPECT_EQ(stream.PeekRead(buf.data(), 2), 0);
}

TEST(IO_InputStreamDefaults, PeeksOnASeekableStreamLeaveThePosition)
{
    const std::array<uint8_t, 3> bytes {0x41, 0xFF, 0x00};
    IO_InputBuffer buffer;
    ASSERT_TRUE(buffer.Open(bytes.data(), 3));
    std::array<uint8_t, 4> buf {};
    EXPECT_EQ(buffer.PeekRead(), 0x41);
    EXPECT_EQ(buffer.GetPosition(), 0);
    EXPECT_EQ(buffer.PeekRead(buf.data(), 4), 3);
    EXPECT_EQ(buf[1], 0xFF);
    EXPECT_EQ(buffer.GetPosition(), 0);
    buffer.Seek(0, IO_SEEK_END);
    EXPECT_EQ(buffer.PeekRead(), -1);
    EXPECT_EQ(buffer.PeekRead(buf.data(), 4), 0);
    EXPECT_EQ(buffer.GetPosition(), 3);
}

TEST(IO_OutputStreamDefaults, BlockWriteStopsAtTheFirstRefusal)
{
    const std::array<uint8_t, 5> bytes {1, 2, 3, 4, 5};
    // The sink takes three bytes and answers 0 to the fourth, which ends the block write with the
    // count so far.
    LimitedSink sink(3, 0);
    EXPECT_EQ(sink.Write(bytes.data(), -1), 0);
    EXPECT_EQ(sink.Write(bytes.data(), 5), 3);
    EXPECT_EQ(sink.bytes, (Bytes {1, 2, 3}));
    EXPECT_EQ(sink.GetOutputSize(), -1);
}

} // namespace
