// IO_CharEncoder: writes characters to a data stream, each taken as its low 16 bits. WriteChar
// writes one character of a text stream (LF becomes CR LF); the whole-string writers are the
// string forms of WriteString.
#pragma once

#include <string>

class IO_OutputDataStream;

class IO_CharEncoder {
public:
    // One character in IO_Encoding 1..4; false for a null stream or another encoding. A refused
    // byte throws IO_Exception(3).
    static bool WriteChar(IO_OutputDataStream* s, int encoding, wchar_t c);

    // Terminated forms: one unit per character and no terminator.
    static bool WriteASCII(IO_OutputDataStream* s, const std::wstring& text);             // low 8 bits
    static bool WriteUNICODE(IO_OutputDataStream* s, const std::wstring& text);           // low byte first
    static bool WriteBigEndianUNICODE(IO_OutputDataStream* s, const std::wstring& text);  // high byte first
    // A 16-bit byte count N, then N bytes of modified UTF-8 (NUL as C0 80), in one block. An N
    // above 65535 throws IO_Exception(2) before anything is written.
    static bool WriteUTF8(IO_OutputDataStream* s, const std::wstring& text);
};
