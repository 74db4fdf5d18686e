/*
 * Builds block reads, peeks and skips from two operations of the derived stream, Read() and Seek.
 * A peek is a read followed by a seek back, so a stream that cannot seek has to supply its own.
 */
#include "io/IO_InputStream.h"

#include <algorithm>

IO_InputStream::~IO_InputStream() = default;

int IO_InputStream::Read(void* buf, int n)
{
    auto* out = static_cast<unsigned char*>(buf);
    int got = 0;
    while (got < n) {
        const int byte = Read();
        if (byte == -1)
            break;
        out[got++] = static_cast<unsigned char>(byte);
    }
    return got;
}

int IO_InputStream::PeekRead()
{
    const int byte = Read();
    if (byte == -1)
        return -1;
    Seek(-1, IO_SEEK_CUR);
    return byte;
}

int IO_InputStream::PeekRead(void* buf, int n)
{
    const int got = Read(buf, n);
    if (got <= 0)
        return got;
    // Goes back by the bytes delivered, not by n: if only 3 of 8 bytes were left, the seek is by
    // -3.
    Seek(-got, IO_SEEK_CUR);
    return got;
}

int IO_InputStream::Seek(int, int)
{
    return -1;
}

int IO_InputStream::GetPosition()
{
    return -1;
}

int IO_InputStream::GetInputSize()
{
    return -1;
}

int IO_InputStream::Skip(int n)
{
    return Seek(n, IO_SEEK_CUR);
}

int IO_ClampedSeekTarget(int position, int size, int offset, int origin)
{
    long long target = 0;
    switch (origin) {
    case IO_SEEK_SET: target = offset; break;
    // The 64-bit sum cannot overflow before the clamp. Position 4 with offset -6 gives -2, which
    // becomes 0.
    case IO_SEEK_CUR: target = static_cast<long long>(position) + offset; break;
    case IO_SEEK_END: target = static_cast<long long>(size) + offset; break;
    default: return -1;
    }
    return static_cast<int>(std::clamp<long long>(target, 0, size));
}
