// IO_OutputDataStream: big-endian typed writes into a byte sink it does not own. The typed writes
// throw IO_Exception(3) when the sink refuses a byte and do nothing without a sink.
#pragma once

#include "io/IO_OutputStream.h"

#include <string>

class IO_OutputDataStream : public IO_OutputStream {
public:
    IO_OutputDataStream() = default;
    ~IO_OutputDataStream() override;

    bool Open(IO_OutputStream* sink);                // false for null, keeping the current sink
    void Close();                                    // detaches the sink

    int Write(int byte) override;
    int Write(const void* buf, int n) override;
    int GetOutputSize() override;

    void WriteByte(char value);                      // the low 8 bits
    void WriteShort(short value);                    // 2 bytes, high first
    void WriteInt(int value);                        // 4 bytes, most significant first
    void WriteInt64(long long value);                // 8 bytes, most significant first
    void WriteString(const std::wstring& text, int encoding);   // IO_Encoding 1..4
    int WriteFull(const void* buf, int n);           // exactly n bytes, or IO_Exception(3)

private:
    void WriteBigEndian(unsigned long long value, int bytes);

    IO_OutputStream* sink_ = nullptr;                // not owned, null when closed
};
