// IO_InputTextStream: wide characters read from a data stream in one of the four encodings,
// detected from a byte-order mark when asked. Line ends CR LF and a lone CR read as LF. Its
// byte operations and the typed reads it inherits work on the same bytes as its characters.
#pragma once

#include "io/IO_Encoding.h"
#include "io/IO_InputDataStream.h"

#include <string>

class IO_InputTextStream : public IO_InputDataStream {
public:
    IO_InputTextStream() = default;
    ~IO_InputTextStream() override;

    // Attaches s; IO_ENCODING_DETECT reads the byte-order mark. False for a null stream or a
    // mark that cannot be read or is broken (its bytes stay consumed). Never throws.
    bool Open(IO_InputDataStream* s, int encoding);
    void Close();
    int GetEncode() const { return encoding_; }      // IO_ENCODING_DETECT when closed

    int Read() override;
    int Read(void* buf, int n) override;
    int Seek(int offset, int origin) override;
    int GetPosition() override;
    int GetInputSize() override;

    wchar_t ReadChar();                              // IO_Exception(4) when it cannot be decoded
    int ReadChars(wchar_t* out, int n);              // n characters; n
    std::wstring ReadLine();                         // up to an LF, which is consumed and dropped

private:
    int DetectEncoding(IO_InputDataStream* s);       // an encoding, or 0 when the mark is broken

    IO_InputDataStream* dataStream_ = nullptr;       // not owned, null when closed
    int encoding_ = IO_ENCODING_DETECT;
};
