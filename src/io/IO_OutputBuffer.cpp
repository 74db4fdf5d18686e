/*
 * Stores the written bytes in one zero-filled heap block and replaces it with a larger one when a
 * write does not fit. Writing happens at position_, which can be moved back to overwrite earlier
 * bytes. Both writes must call MakeRoom before touching the block, and it leaves the copying and
 * swapping to Grow. Pointers from GetBase and GetBuffer go stale once the block is replaced.
 */
#include "io/IO_OutputBuffer.h"

#include "io/IO_InputStream.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr int kMinimumGrowth = 1024;   // a small block always grows to at least this many bytes

// Zeroed storage, so that bytes never written read as 0 when SetSize extends the valid region.
char* allocateBlock(int n)
{
    // A request for 0 bytes may legitimately yield null, which callers would take for a failure,
    // so at least one byte is asked for.
    return static_cast<char*>(std::calloc(static_cast<size_t>(std::max(n, 1)), 1));
}

} // namespace

IO_OutputBuffer::~IO_OutputBuffer()
{
    Close();
}

bool IO_OutputBuffer::Open(int capacity, int)
{
    Close();
    if (capacity < 0)
        return false;
    data_.reset(allocateBlock(capacity));
    if (!data_)
        return false;
    capacity_ = capacity;
    return true;
}

void IO_OutputBuffer::Close()
{
    data_.reset();
    size_ = 0;
    position_ = 0;
    capacity_ = 0;
}

int IO_OutputBuffer::Seek(int offset, int origin)
{
    const int target = IO_ClampedSeekTarget(position_, size_, offset, origin);
    if (target >= 0)
        position_ = target;
    return target;
}

int IO_OutputBuffer::Write(int byte)
{
    if (!MakeRoom(1))
        return 0;
    data_[position_++] = static_cast<char>(static_cast<unsigned char>(byte));
    // Overwriting must not shrink the valid region: with size 10 and position 3, writing one byte
    // leaves the size at 10.
    size_ = std::max(size_, position_);
    return 1;
}

int IO_OutputBuffer::Write(const void* buf, int n)
{
    if (n <= 0 || !MakeRoom(n))
        return 0;
    std::memcpy(data_.get() + position_, buf, static_cast<size_t>(n));
    position_ += n;
    size_ = std::max(size_, position_);
    return n;
}

void IO_OutputBuffer::SetSize(int n)
{
    if (n >= 0 && n <= capacity_)
        size_ = n;
}

bool IO_OutputBuffer::Grow(int n)
{
    // After SetSize below the position the bytes up to the position are still the caller's.
    const int keep = std::max(size_, position_);
    n = std::max(n, keep);
    // The minimum applies only while the present block is small. A block of 4096 bytes holding 100
    // can be cut down to 200 by Grow(200).
    if (n < kMinimumGrowth && capacity_ < kMinimumGrowth)
        n = kMinimumGrowth;
    char* block = allocateBlock(n);
    if (!block)
        return false;
    // With nothing to keep there may be no old block at all, and memcpy must not be given a null
    // source.
    if (keep > 0)
        std::memcpy(block, data_.get(), static_cast<size_t>(keep));
    data_.reset(block);
    capacity_ = n;
    return true;
}

bool IO_OutputBuffer::MakeRoom(int extra)
{
    const long long needed = static_cast<long long>(position_) + extra;
    if (needed <= capacity_)
        return true;
    if (needed > INT_MAX)
        return false;
    // Doubling spares a run of small writes from copying the block each time. From 1024 bytes, a
    // need of 1500 gives 2048 and a need of 5000 gives 5000; the result is capped at INT_MAX.
    const long long doubled = 2LL * capacity_;
    return Grow(static_cast<int>(std::min<long long>(std::max(doubled, needed), INT_MAX)));
}
