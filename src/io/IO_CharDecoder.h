// IO_CharDecoder: reads characters from a data stream. ReadChar takes one character of a text
// stream (line ends become LF); the whole-string readers are the string forms of ReadString.
#pragma once

#include <string>

class IO_InputDataStream;

class IO_CharDecoder {
public:
    // One character in IO_Encoding 1..4; false for a null stream, another encoding or malformed
    // UTF-8. CR LF and a lone CR give LF. The end of input throws IO_Exception(-1).
    static bool ReadChar(IO_InputDataStream* s, int encoding, wchar_t& c);

    // Terminated forms: units up to a 0 or LF unit, which is consumed and not stored; the unit
    // after a CR is skipped. The string starts 32 long and doubles; unused places stay NUL.
    static bool ReadASCII(IO_InputDataStream* s, std::wstring& out);              // byte units
    static bool ReadUNICODE(IO_InputDataStream* s, std::wstring& out);            // UTF-16, low byte first
    static bool ReadBigEndianUNICODE(IO_InputDataStream* s, std::wstring& out);   // UTF-16, high byte first
    // A 16-bit byte count N, then N bytes of modified UTF-8; the string is N long. Malformed
    // input throws IO_Exception(2).
    static bool ReadUTF8(IO_InputDataStream* s, std::wstring& out);
};
