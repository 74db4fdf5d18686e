/*
 * Sends a block one byte at a time through the derived Write(int), stopping at the first byte not
 * accepted.
 */
#include "io/IO_OutputStream.h"

IO_OutputStream::~IO_OutputStream() = default;

int IO_OutputStream::Write(const void* buf, int n)
{
    const auto* in = static_cast<const unsigned char*>(buf);
    int done = 0;
    while (done < n && Write(in[done]) == 1)
        ++done;
    return done;
}

int IO_OutputStream::GetOutputSize()
{
    return -1;
}
