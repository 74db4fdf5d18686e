/*
 * Checks the contract of a byte ring of fixed capacity: transfer order, limits, and answers when
 * it is full or empty. The fixture opens a four-byte ring before each of its tests, so transfers
 * of three or four bytes are enough to cross the end of the storage. The write and read helpers
 * turn block calls into string comparisons, and the size getters confirm what stays behind. The
 * last test opens its own ring, since it needs other capacities.
 */
#include "IoTestSupport.h"

#include "io/IO_CircularBuffer.h"

#include <array>
#include <string>

namespace {

class CircularBufferTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ring.Open(4)); }

    int write(const std::string& text) { return ring.Write(text.data(), static_cast<int>(text.size())); }

    std::string read(int n)
    {
        std::string out(static_cast<size_t>(n), '\0');
        const int got = ring.Read(out.data(), n);
        // An empty ring answers -1, which becomes an empty string here, so tests that care about
        // -1 call the ring directly.
        out.resize(got > 0 ? static_cast<size_t>(got) : 0);
        return out;
    }

    IO_CircularBuffer ring;
};

TEST_F(CircularBufferTest, BlockTransfersWrapInRingOrder)
{
    EXPECT_EQ(write("abc"), 3);
    EXPECT_EQ(read(2), "ab");
    EXPECT_EQ(write("def"), 3);
    EXPECT_EQ(ring.GetInputSize(), 4);
    // The ring is full, yet the answer is 4 and not 0: this getter reports bytes held, not room
    // left.
    EXPECT_EQ(ring.GetOutputSize(), 4);
    std::string peeked(10, '\0');
    EXPECT_EQ(ring.PeekRead(peeked.data(), 10), 4);
    EXPECT_EQ(peeked.substr(0, 4), "cdef");
    EXPECT_EQ(ring.GetInputSize(), 4);
    EXPECT_EQ(read(10), "cdef");
    EXPECT_EQ(ring.GetInputSize(), 0);
}

TEST_F(CircularBufferTest, WritesLandAtTheWrappedIndexes)
{
    // 'd' goes to index 3 and 'e', 'f' to 0 and 1: reading one byte at a time past the end of the
    // storage sees them in that order.
    write("abc");
    read(2);
    write("def");
    EXPECT_EQ(ring.Read(), 'c');
    EXPECT_EQ(ring.Read(), 'd');
    EXPECT_EQ(ring.PeekRead(), 'e');
    EXPECT_EQ(ring.Read(), 'e');
    EXPECT_EQ(write("gh"), 2);
    EXPECT_EQ(read(3), "fgh");
}

TEST_F(CircularBufferTest, TransferEndingExactlyAtTheStorageEndWrapsTheIndex)
{
    // Four bytes end exactly at the storage end, so both indexes must go back to 0 instead of
    // resting at 4.
    EXPECT_EQ(write("wxyz"), 4);
    EXPECT_EQ(read(4), "wxyz");
    EXPECT_EQ(write("ab"), 2);
    EXPECT_EQ(ring.Read(), 'a');
}

TEST_F(CircularBufferTest, FullRingRefusesWritesAndAcceptsWhatFits)
{
    write("abcd");
    EXPECT_EQ(ring.Write('e'), -1);
    EXPECT_EQ(write("e"), -1);
    // Fullness is decided before the count is looked at, so even a block of no bytes gets -1.
    EXPECT_EQ(ring.Write(nullptr, 0), -1);
    EXPECT_EQ(ring.Read(), 'a');
    // One byte is free, so only 'x' is taken and the caller learns from the count that "yz" was
    // not.
    EXPECT_EQ(write("xyz"), 1);
    EXPECT_EQ(read(4), "bcdx");
}

TEST_F(CircularBufferTest, EmptyRingGivesMinusOneAndSkipChangesNothing)
{
    std::array<char, 4> buf {};
    EXPECT_EQ(ring.Read(), -1);
    EXPECT_EQ(ring.PeekRead(), -1);
    EXPECT_EQ(ring.Read(buf.data(), 4), -1);
    EXPECT_EQ(ring.PeekRead(buf.data(), 4), -1);
    // Skip on the ring gives 0 whatever it drops, because a ring has no position to report.
    EXPECT_EQ(ring.Skip(5), 0);
    EXPECT_EQ(ring.GetInputSize(), 0);
    EXPECT_EQ(write("q"), 1);
    EXPECT_EQ(ring.Read(), 'q');
}

TEST_F(CircularBufferTest, SkipDropsAcrossTheWrapAndNeverMovesBack)
{
    write("abc");
    read(3);
    write("defg");
    EXPECT_EQ(ring.Skip(-2), 0);
    EXPECT_EQ(ring.GetInputSize(), 4);
    EXPECT_EQ(ring.Skip(2), 0);
    EXPECT_EQ(read(4), "fg");
    write("hi");
    EXPECT_EQ(ring.Skip(9), 0);
    EXPECT_EQ(ring.GetInputSize(), 0);
}

TEST_F(CircularBufferTest, NegativeCountsMoveNothing)
{
    write("ab");
    std::array<char, 4> buf {};
    EXPECT_EQ(ring.Read(buf.data(), -1), 0);
    EXPECT_EQ(ring.PeekRead(buf.data(), -1), 0);
    EXPECT_EQ(ring.Write(buf.data(), -1), 0);
    EXPECT_EQ(ring.GetInputSize(), 2);
    EXPECT_EQ(read(2), "ab");
}

TEST_F(CircularBufferTest, HasNoPosition)
{
    write("ab");
    EXPECT_EQ(ring.Seek(0, IO_SEEK_SET), -1);
    EXPECT_EQ(ring.Seek(-1, IO_SEEK_CUR), -1);
    EXPECT_EQ(ring.GetPosition(), -1);
    EXPECT_EQ(ring.GetInputSize(), 2);
    EXPECT_EQ(ring.Read(), 'a');
}

TEST_F(CircularBufferTest, BothInterfacesShareTheStorage)
{
    IO_OutputStream& out = ring;
    IO_InputStream& in = ring;
    EXPECT_EQ(out.Write('z'), 1);
    EXPECT_EQ(in.GetInputSize(), 1);
    EXPECT_EQ(in.Read(), 'z');
}

TEST(IO_CircularBuffer, OpenTakesAnEmptyRingRefusesANegativeCapacityAndCloseEmpties)
{
    IO_CircularBuffer ring;
    // With capacity 0 the ring is full and empty at once, so writes and reads both give -1.
    EXPECT_TRUE(ring.Open(0));
    EXPECT_EQ(ring.Write('a'), -1);
    EXPECT_EQ(ring.Read(), -1);
    EXPECT_EQ(ring.Skip(3), 0);
    EXPECT_FALSE(ring.Open(-3));
    EXPECT_EQ(ring.Write('a'), -1);
    ASSERT_TRUE(ring.Open(2));
    // Only the low eight bits are stored, and they come back as 255, which stays distinct from the
    // -1 of an empty ring.
    EXPECT_EQ(ring.Write(0x1FF), 1);
    EXPECT_EQ(ring.Read(), 0xFF);
    ring.Write('b');
    ring.Close();
    EXPECT_EQ(ring.GetInputSize(), 0);
    EXPECT_EQ(ring.Write('c'), -1);
}

} // namespace
