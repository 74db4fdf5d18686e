// IO_CircularBuffer: a fixed-capacity ring buffer that is an input and an output stream at once;
// what is written on its output side is read from its input side, oldest first.
#pragma once

#include "io/IO_InputStream.h"
#include "io/IO_OutputStream.h"

#include <memory>

class IO_CircularBuffer : public IO_InputStream, public IO_OutputStream {
public:
    IO_CircularBuffer() = default;
    ~IO_CircularBuffer() override;

    bool Open(int capacity);                         // empty storage; false for capacity < 0 or no memory
    void Close();                                    // frees the storage

    int Read() override;                             // the oldest byte, or -1 when empty
    int Read(void* buf, int n) override;             // up to n bytes; -1 when empty
    int PeekRead() override;                         // the oldest byte, kept; -1 when empty
    int PeekRead(void* buf, int n) override;         // up to n bytes, kept; -1 when empty
    int Seek(int offset, int origin) override;       // -1: a ring has no position
    int GetPosition() override;                      // -1
    int GetInputSize() override { return count_; }   // the bytes held
    int Skip(int n) override;                        // drops up to n bytes; 0

    int Write(int byte) override;                    // 1, or -1 when full
    int Write(const void* buf, int n) override;      // what fits of n bytes; -1 when full
    int GetOutputSize() override { return count_; }  // the bytes held

private:
    // Copies k bytes between the storage at index and buf in ring order; the index after them.
    int CopyOut(int index, void* buf, int k) const;
    int CopyIn(int index, const void* buf, int k);
    int Advance(int index, int k) const;

    std::unique_ptr<char[]> data_;   // the storage, null when closed
    int capacity_ = 0;               // the storage length
    int count_ = 0;                  // bytes held, 0..capacity
    int readIndex_ = 0;              // the next byte read, 0..capacity-1
    int writeIndex_ = 0;             // the next byte written, (read index + count) mod capacity
};
