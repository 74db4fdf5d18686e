// IO_InputDataStream: big-endian typed reads over a byte source it does not own. The typed reads
// throw IO_Exception; the byte operations (peeks and skips included) forward to the source, or give
// -1 without one.
#pragma once

#include "io/IO_InputStream.h"

#include <string>

class IO_InputDataStream : public IO_InputStream {
public:
    IO_InputDataStream() = default;
    ~IO_InputDataStream() override;

    bool Open(IO_InputStream* source);               // false for null, keeping the current source
    void Close();                                    // detaches the source

    int Read() override;
    int Read(void* buf, int n) override;
    int PeekRead() override;                         // the source's own peek, so a ring buffer keeps its bytes
    int PeekRead(void* buf, int n) override;
    int Seek(int offset, int origin) override;
    int Skip(int n) override;                        // the source's own skip, the partner of its peek
    int GetPosition() override;
    int GetInputSize() override;

    int ReadByte();                                  // 0..255
    short ReadShort();                               // 2 bytes, high first, signed
    int ReadInt();                                   // 4 bytes, most significant first, signed
    long long ReadInt64();                           // high int, then low int taken unsigned
    std::wstring ReadString(int encoding);           // IO_Encoding 1..4
    int ReadFull(void* buf, int n);                  // exactly n bytes, or IO_Exception(-1)

private:
    IO_InputStream* source_ = nullptr;               // not owned, null when closed
};
