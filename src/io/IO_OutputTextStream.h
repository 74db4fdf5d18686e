// IO_OutputTextStream: wide characters written to a data stream in one of the four encodings,
// after its byte-order mark. Every LF is written as CR LF. Its byte operations and the typed
// writes it inherits go to the same data stream as its characters.
#pragma once

#include "io/IO_Encoding.h"
#include "io/IO_OutputDataStream.h"

#include <string>

class IO_OutputTextStream : public IO_OutputDataStream {
public:
    IO_OutputTextStream() = default;
    ~IO_OutputTextStream() override;

    // Attaches s after writing the mark of encodings 2..4; false for a null stream, another
    // encoding, or a mark byte the stream refuses (the bytes before it stay written). Never throws.
    bool Open(IO_OutputDataStream* s, int encoding);
    void Close();
    int GetEncode() const { return encoding_; }      // IO_ENCODING_DETECT when closed

    int Write(int byte) override;
    int Write(const void* buf, int n) override;
    int GetOutputSize() override;

    void WriteChar(wchar_t c);                       // IO_Exception(4) when closed
    void WriteChars(const wchar_t* chars, int n);
    void WriteLine(const std::wstring& s);           // the characters, then CR LF

private:
    IO_OutputDataStream* dataStream_ = nullptr;      // not owned, null when closed
    int encoding_ = IO_ENCODING_DETECT;
};
