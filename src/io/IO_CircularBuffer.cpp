/*
 * A ring of bytes with a fixed capacity: writes go in at one index, reads come out at another, and
 * a count tells how many bytes lie between. The count also tells full from empty, since the
 * indices are equal in both cases. Bulk transfers are cut to what is stored or free, so unread
 * bytes are not overwritten. Until Open succeeds the capacity is 0, and reads and writes return
 * -1.
 */
#include "io/IO_CircularBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

IO_CircularBuffer::~IO_CircularBuffer()
{
    Close();
}

bool IO_CircularBuffer::Open(int capacity)
{
    // Closing first means a failed Open leaves the buffer closed and its old contents gone.
    Close();
    if (capacity < 0)
        return false;
    data_.reset(new (std::nothrow) char[static_cast<size_t>(capacity)]);
    if (!data_)
        return false;
    capacity_ = capacity;
    return true;
}

void IO_CircularBuffer::Close()
{
    data_.reset();
    capacity_ = 0;
    count_ = 0;
    readIndex_ = 0;
    writeIndex_ = 0;
}

int IO_CircularBuffer::Read()
{
    if (count_ == 0)
        return -1;
    // The unsigned step returns byte 0xFF as 255, distinct from the -1 for empty.
    const int byte = static_cast<unsigned char>(data_[readIndex_]);
    readIndex_ = Advance(readIndex_, 1);
    --count_;
    return byte;
}

int IO_CircularBuffer::Read(void* buf, int n)
{
    if (count_ == 0)
        return -1;
    // With bytes stored, an n of 0 or less gives 0, not -1.
    const int k = std::clamp(n, 0, count_);
    readIndex_ = CopyOut(readIndex_, buf, k);
    count_ -= k;
    return k;
}

int IO_CircularBuffer::PeekRead()
{
    if (count_ == 0)
        return -1;
    return static_cast<unsigned char>(data_[readIndex_]);
}

int IO_CircularBuffer::PeekRead(void* buf, int n)
{
    if (count_ == 0)
        return -1;
    const int k = std::clamp(n, 0, count_);
    // The advanced index is ignored, so the bytes stay unread.
    CopyOut(readIndex_, buf, k);
    return k;
}

int IO_CircularBuffer::Seek(int, int)
{
    return -1;
}

int IO_CircularBuffer::GetPosition()
{
    return -1;
}

int IO_CircularBuffer::Skip(int n)
{
    // Skipping more than is stored empties the buffer and still returns 0.
    const int k = std::clamp(n, 0, count_);
    readIndex_ = Advance(readIndex_, k);
    count_ -= k;
    return 0;
}

int IO_CircularBuffer::Write(int byte)
{
    if (count_ == capacity_)
        return -1;
    data_[writeIndex_] = static_cast<char>(static_cast<unsigned char>(byte));
    writeIndex_ = Advance(writeIndex_, 1);
    ++count_;
    return 1;
}

int IO_CircularBuffer::Write(const void* buf, int n)
{
    if (count_ == capacity_)
        return -1;
    const int k = std::clamp(n, 0, capacity_ - count_);
    writeIndex_ = CopyIn(writeIndex_, buf, k);
    count_ += k;
    return k;
}

int IO_CircularBuffer::CopyOut(int index, void* buf, int k) const
{
    if (k == 0)
        return index;
    auto* out = static_cast<char*>(buf);
    // With capacity 8, index 6 and k 5, two bytes come from the end and three from the start, and
    // the new index is 3.
    const int first = std::min(k, capacity_ - index);
    std::memcpy(out, data_.get() + index, static_cast<size_t>(first));
    if (first < k)
        std::memcpy(out + first, data_.get(), static_cast<size_t>(k - first));
    return Advance(index, k);
}

int IO_CircularBuffer::CopyIn(int index, const void* buf, int k)
{
    if (k == 0)
        return index;
    const auto* in = static_cast<const char*>(buf);
    // The caller has cut k to the free space, so the wrapped piece stops before the unread bytes.
    const int first = std::min(k, capacity_ - index);
    std::memcpy(data_.get() + index, in, static_cast<size_t>(first));
    if (first < k)
        std::memcpy(data_.get(), in + first, static_cast<size_t>(k - first));
    return Advance(index, k);
}

int IO_CircularBuffer::Advance(int index, int k) const
{
    // index < capacity and k <= capacity, so the index wraps at most once.
    const int toEnd = capacity_ - index;
    // Reaching the end exactly gives 0, never capacity, so the index stays inside the array.
    return k >= toEnd ? k - toEnd : index + k;
}
