/*
 * Serves reads straight from the caller's block through one cursor, position_, which stays within
 * 0..size_. A closed buffer has size 0, so it answers like one that is at its end.
 */
#include "io/IO_InputBuffer.h"

#include <algorithm>
#include <cstring>

IO_InputBuffer::~IO_InputBuffer()
{
    Close();
}

bool IO_InputBuffer::Open(const void* block, int size)
{
    if (!block || size < 0)
        return false;
    Close();
    base_ = static_cast<const char*>(block);
    size_ = size;
    position_ = 0;
    return true;
}

void IO_InputBuffer::Close()
{
    base_ = nullptr;
    size_ = 0;
    position_ = 0;
}

int IO_InputBuffer::Read()
{
    if (position_ >= size_)
        return -1;
    // The cast keeps a stored 0xFF as 255, so it cannot be mistaken for the -1 that marks the end.
    return static_cast<unsigned char>(base_[position_++]);
}

int IO_InputBuffer::Read(void* buf, int n)
{
    if (position_ >= size_ || n <= 0)
        return 0;
    const int count = std::min(n, size_ - position_);
    std::memcpy(buf, base_ + position_, static_cast<size_t>(count));
    position_ += count;
    return count;
}

int IO_InputBuffer::Seek(int offset, int origin)
{
    const int target = IO_ClampedSeekTarget(position_, size_, offset, origin);
    if (target >= 0)
        position_ = target;
    return target;
}
