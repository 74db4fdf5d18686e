// IO_InputFile: an input stream over a file opened for reading bytes. It reports failures only
// through its results and never throws.
#pragma once

#include "io/IO_InputStream.h"

#include <cstdio>
#include <string>

class IO_InputFile : public IO_InputStream {
public:
    IO_InputFile() = default;
    ~IO_InputFile() override;
    IO_InputFile(const IO_InputFile&) = delete;
    IO_InputFile& operator=(const IO_InputFile&) = delete;

    bool Open(const std::wstring& path);             // the path as it is, no resource lookup
    void Close();

    int Read() override;                             // the next byte, or -1 at the end or on error
    int Read(void* buf, int n) override;             // the bytes delivered; 0 at the end
    int Seek(int offset, int origin) override;       // the position afterwards
    int GetPosition() override;                      // the file offset; -1 when closed
    int GetInputSize() override;                     // the file length; -1 when closed

private:
    std::FILE* file_ = nullptr;                      // null when closed
};

// The byte path a wide file path opens, or false when it holds a NUL or a character above 0xFF,
// which narrowing would turn into a different path.
bool IO_NarrowFilePath(const std::wstring& path, std::string& out);

// The length of an open file, measured by seeking to the end and back.
int IO_FileLength(std::FILE* file);
