// IO_InputBuffer: an input stream over a memory block that the caller owns and keeps alive.
#pragma once

#include "io/IO_InputStream.h"

class IO_InputBuffer : public IO_InputStream {
public:
    IO_InputBuffer() = default;
    ~IO_InputBuffer() override;

    bool Open(const void* block, int size);          // false for a null block or a negative size
    void Close();                                    // forgets the block; it is not freed
    const char* GetBase() const { return base_; }    // the block start
    const char* GetBuffer() const { return base_ + position_; }   // the next byte

    int Read() override;                             // the next byte, or -1 at the end
    int Read(void* buf, int n) override;             // up to n bytes; 0 at the end
    int Seek(int offset, int origin) override;       // clamped to 0..size; -1 for an unknown origin
    int GetPosition() override { return position_; }
    int GetInputSize() override { return size_; }    // the whole block, not the remainder

private:
    const char* base_ = nullptr;   // the block, null when closed
    int size_ = 0;                 // the block length
    int position_ = 0;             // the next byte, 0..size
};
