/*
 * Checks a write stream over a block of memory that grows on demand. The tests track three values
 * that move separately: the capacity, the number of valid bytes and the write position. Writes
 * advance the position and raise the valid count only when they pass it, seeks stay within the
 * valid bytes, and SetSize changes the count alone. The last test runs in a child process with
 * limited memory to show that failed growth leaves the contents in place.
 */
#include "IoTestSupport.h"

#include "io/IO_OutputBuffer.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <numeric>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The allocation-failure test needs the allocator to answer null instead of aborting.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}
#endif
#endif

namespace {

Bytes countingBytes(size_t n)
{
    Bytes bytes(n);
    // The values wrap after 255, so byte 256 is 0 again; a block moved by a multiple of 256 would
    // look the same.
    std::iota(bytes.begin(), bytes.end(), uint8_t {0});
    return bytes;
}

TEST(IO_OutputBuffer, ByteWritePastTheCapacityGrowsToTheMinimumBlockKeepingTheBytes)
{
    IO_OutputBuffer buffer;
    ASSERT_TRUE(buffer.Open(16, 0));
    // The seventeenth byte does not fit in 16, and doubling would give only 32, so the minimum of
    // 1024 decides the new capacity.
    const Bytes bytes = countingBytes(17);
    for (const uint8_t b : bytes)
        ASSERT_EQ(buffer.Write(b), 1);
    EXPECT_EQ(buffer.GetMaxSize(), 1024);
    EXPECT_EQ(buffer.GetOutputSize(), 17);
    EXPECT_EQ(validBytes(buffer, 17), bytes);
}

TEST(IO_OutputBuffer, NeverOpenedBufferGrowsOnItsFirstWrite)
{
    IO_OutputBuffer buffer;
    EXPECT_EQ(buffer.GetMaxSize(), 0);
    EXPECT_EQ(buffer.Write(0x1AB), 1);
    EXPECT_EQ(buffer.GetMaxSize(), 1024);
    EXPECT_EQ(validBytes(buffer, 1), (Bytes {0xAB}));
}

TEST(IO_OutputBuffer, BlockWriteGrowsToTheLargerOfDoubleAndWhatIsNeeded)
{
    IO_OutputBuffer buffer;
    ASSERT_TRUE(buffer.Open(1024, 0));
    const Bytes first = countingBytes(1000);
    const Bytes second = countingBytes(3000);
    // The first 1000 bytes fit in 1024. The next 3000 need 4000, more than the doubled 2048, so
    // the capacity becomes exactly 4000. Another 100 need 4100, less than the doubled 8000, so
    // doubling wins.
    EXPECT_EQ(buffer.Write(first.data(), 1000), 1000);
    EXPECT_EQ(buffer.Write(second.data(), 3000), 3000);
    EXPECT_EQ(buffer.GetMaxSize(), 4000);
    EXPECT_EQ(buffer.Write(first.data(), 100), 100);
    EXPECT_EQ(buffer.GetMaxSize(), 8000);
    Bytes expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    expected.insert(expected.end(), first.begin(), first.begin() + 100);
    EXPECT_EQ(validBytes(buffer, 4100), expected);
}

TEST(IO_OutputBuffer, OverwritingAfterASeekKeepsTheSize)
{
    IO_OutputBuffer buffer;
    ASSERT_TRUE(buffer.Open(64, 0));
    const Bytes ten = countingBytes(10);
    buffer.Write(ten.data(), 10);
    EXPECT_EQ(buffer.Seek(0, IO_SEEK_SET), 0);
    const Bytes four {0xF0, 0xF1, 0xF2, 0xF3};
    EXPECT_EQ(buffer.Write(four.data(), 4), 4);
    EXPECT_EQ(buffer.GetOutputSize(), 10);
    EXPECT_EQ(validBytes(buffer, 10), (Bytes {0xF0, 0xF1, 0xF2, 0xF3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(buffer.GetBuffer(), buffer.GetBase() + 4);
    // The limit for a seek is the ten valid bytes, not the capacity of 64.
    EXPECT_EQ(buffer.Seek(50, IO_SEEK_SET), 10);
    EXPECT_EQ(buffer.Seek(-3, IO_SEEK_END), 7);
    EXPECT_EQ(buffer.Seek(0, 7), -1);
    EXPECT_EQ(buffer.GetBuffer(), buffer.GetBase() + 7);
}

TEST(IO_OutputBuffer, SetSizeTruncatesOrExtendsWithinTheBlockOnly)
{
    IO_OutputBuffer buffer;
    ASSERT_TRUE(buffer.Open(32, 0));
    const Bytes ten = countingBytes(10);
    buffer.Write(ten.data(), 10);
    // SetSize has no result, and a size above the capacity or below zero is ignored. It does not
    // grow the block.
    buffer.SetSize(33);
    EXPECT_EQ(buffer.GetOutputSize(), 10);
    buffer.SetSize(-1);
    EXPECT_EQ(buffer.GetOutputSize(), 10);
    buffer.SetSize(0);
    EXPECT_EQ(buffer.GetOutputSize(), 0);
    // Bytes never written read as zero when the valid region is extended over them.
    buffer.SetSize(32);
    EXPECT_EQ(buffer.GetOutputSize(), 32);
    EXPECT_EQ(validBytes(buffer, 32)[31], 0);
}

TEST(IO_OutputBuffer, WriteAfterSetSizeBelowThePositionCoversThePosition)
{
    IO_OutputBuffer buffer;
    ASSERT_TRUE(buffer.Open(16, 0));
    const Bytes sixteen = countingBytes(16);
    buffer.Write(sixteen.data(), 16);
    // Only the valid count drops to 4; the position stays at 16, so the next byte lands at index
    // 16 and the count jumps to 17.
    buffer.SetSize(4);
    // The block is full, so this write also grows it, keeping every byte up to the position.
    EXPECT_EQ(buffer.Write(0xEE), 1);
    EXPECT_EQ(buffer.GetOutputSize(), 17);
    Bytes expected = sixteen;
    expected.push_back(0xEE);
    EXPECT_EQ(validBytes(buffer, 17), expected);

    buffer.SetSize(2);
    const Bytes two {0xA0, 0xA1};
    // The position is 17 here, so two more bytes bring the count from 2 to 19.
    EXPECT_EQ(buffer.Write(two.data(), 2), 2);
    EXPECT_EQ(buffer.GetOutputSize(), 19);
}

TEST(IO_OutputBuffer, GrowNeverShrinksBelowTheValidBytes)
{
    IO_OutputBuffer buffer;
    const Bytes bytes = countingBytes(2000);
    ASSERT_EQ(buffer.Write(bytes.data(), 2000), 2000);
    // A request below the current capacity succeeds without changing it, since shrinking to 10
    // would lose valid bytes.
    EXPECT_TRUE(buffer.Grow(10));
    EXPECT_EQ(buffer.GetMaxSize(), 2000);
    EXPECT_EQ(validBytes(buffer, 2000), bytes);

    IO_OutputBuffer small;
    ASSERT_TRUE(small.Open(16, 0));
    // The argument is a least size, not an exact one: 100 is raised to the minimum of 1024.
    EXPECT_TRUE(small.Grow(100));
    EXPECT_EQ(small.GetMaxSize(), 1024);
}

TEST(IO_OutputBuffer, NegativeCountsAndCapacitiesDoNothing)
{
    IO_OutputBuffer buffer;
    EXPECT_FALSE(buffer.Open(-1, 0));
    EXPECT_EQ(buffer.GetBase(), nullptr);
    ASSERT_TRUE(buffer.Open(8, 0));
    const Bytes bytes {1, 2};
    EXPECT_EQ(buffer.Write(bytes.data(), -2), 0);
    EXPECT_EQ(buffer.Write(bytes.data(), 0), 0);
    EXPECT_EQ(buffer.GetOutputSize(), 0);
    EXPECT_EQ(buffer.GetMaxSize(), 8);
}

TEST(IO_OutputBuffer, OpenAndCloseStartAfresh)
{
    IO_OutputBuffer buffer;
    const Bytes bytes = countingBytes(40);
    buffer.Write(bytes.data(), 40);
    // Opening again drops the forty bytes and the larger block, so the capacity is the requested 8
    // and not what growth had reached.
    ASSERT_TRUE(buffer.Open(8, 0));
    EXPECT_EQ(buffer.GetOutputSize(), 0);
    EXPECT_EQ(buffer.GetMaxSize(), 8);
    EXPECT_EQ(buffer.GetBuffer(), buffer.GetBase());
    buffer.Close();
    EXPECT_EQ(buffer.GetBase(), nullptr);
    EXPECT_EQ(buffer.GetMaxSize(), 0);
    EXPECT_EQ(buffer.GetOutputSize(), 0);
}

// The number of bytes of address space the process holds now.
rlim_t addressSpaceInUse()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (statm) {
        // The first field of statm is the total program size in pages, turned into bytes below
        // with pages of 4096 bytes. A failed open or parse gives 0.
        if (std::fscanf(statm, "%lu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return static_cast<rlim_t>(pages) * 4096;
}

// Runs in a child process whose address space is capped just above a 64 MiB block, so that
// doubling the block cannot be allocated.
int growthFailureChild()
{
    IO_OutputBuffer buffer;
    // The doubled size, 128 MiB, still fits an int, so growth can fail only at the allocation.
    constexpr int kBlock = 64 << 20;
    if (!buffer.Open(kBlock, 0))
        return 10;
    // This marks the whole block as valid without writing it. With the position then at the end,
    // even one more byte needs growth.
    buffer.SetSize(kBlock);
    buffer.Seek(0, IO_SEEK_END);
    // The cap must come after Open, which needs its 64 MiB. The 32 MiB of headroom cannot hold a
    // second block, nor the extra 64 MiB to extend the first.
    const rlimit cap {addressSpaceInUse() + (32u << 20), RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &cap) != 0)
        return 11;
    // Each check returns its own code from 10 to 15, so the exit status of the child names the
    // step that went wrong.
    if (buffer.Grow(2 * kBlock))
        return 12;
    if (buffer.Write(0x55) != 0)
        return 13;
    const Bytes two {1, 2};
    if (buffer.Write(two.data(), 2) != 0)
        return 14;
    // Failed growth must keep the old block and count, so that what was written before is still
    // usable.
    if (buffer.GetMaxSize() != kBlock || buffer.GetOutputSize() != kBlock)
        return 15;
    return 0;
}

TEST(IO_OutputBufferDeathTest, GrowthThatCannotBeAllocatedFailsTheWrite)
{
    // In this style the child runs the test program afresh instead of continuing from a fork, so
    // it starts without the memory and threads of earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // _Exit ends the child without running exit handlers or static destructors, which would
    // otherwise run under the memory cap. The cap ends with the child and does not reach other
    // tests.
    EXPECT_EXIT(std::_Exit(growthFailureChild()), ::testing::ExitedWithCode(0), "");
}

} // namespace
