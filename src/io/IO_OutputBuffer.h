// IO_OutputBuffer: a growable output stream over a block it owns. A buffer that was never opened
// works too: its first write makes a block of 1024 bytes.
#pragma once

#include "io/IO_OutputStream.h"

#include <cstdlib>
#include <memory>

class IO_OutputBuffer : public IO_OutputStream {
public:
    IO_OutputBuffer() = default;
    ~IO_OutputBuffer() override;

    bool Open(int capacity, int unused = 0);         // a fresh empty block; false if it cannot be made
    void Close();                                    // frees the block
    const char* GetBase() const { return data_.get(); }
    const char* GetBuffer() const { return data_.get() + position_; }   // where the next byte goes
    int Seek(int offset, int origin);                // clamped to 0..size; -1 for an unknown origin

    int Write(int byte) override;                    // 1, or 0 when the block cannot grow
    int Write(const void* buf, int n) override;      // n, or 0 when the block cannot grow
    int GetOutputSize() override { return size_; }   // the valid bytes

    void SetSize(int n);                             // valid bytes = n when 0 <= n <= capacity
    int GetMaxSize() const { return capacity_; }     // the block length
    // A block of n bytes, never fewer than the bytes written and, while the block is below 1024
    // bytes, at least 1024; false if it cannot be made.
    bool Grow(int n);

private:
    struct FreeBlock {
        void operator()(char* block) const { std::free(block); }
    };

    bool MakeRoom(int extra);                        // room for extra bytes at the position

    std::unique_ptr<char[], FreeBlock> data_;        // the block, null when closed
    int size_ = 0;                                   // valid bytes, the high-water mark of writing
    int position_ = 0;                               // where the next byte goes
    int capacity_ = 0;                               // the block length
};
