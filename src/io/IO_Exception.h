// IO_Exception: what the typed and text streams throw, by value, with an integer code.
#pragma once

class IO_Exception {
public:
    enum Code {
        END_OF_INPUT = -1,     // the input ended before the requested bytes were read
        BAD_UTF8 = 2,          // malformed modified UTF-8, or a string too long to encode
        WRITE_REFUSED = 3,     // the output stream did not accept a byte
        BAD_ENCODING = 4,      // an encoding number outside 1..4, or the character codec failed
    };

    explicit IO_Exception(int code) : code(code) {}

    int code;                  // one of Code
};
