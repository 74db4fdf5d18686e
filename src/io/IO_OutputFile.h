// IO_OutputFile: an output stream into a file opened for writing bytes (an existing file is
// truncated). It reports failures only through its results and never throws.
#pragma once

#include "io/IO_OutputStream.h"

#include <cstdio>
#include <string>

class IO_OutputFile : public IO_OutputStream {
public:
    IO_OutputFile() = default;
    ~IO_OutputFile() override;
    IO_OutputFile(const IO_OutputFile&) = delete;
    IO_OutputFile& operator=(const IO_OutputFile&) = delete;

    bool Open(const std::wstring& path);             // the path as it is, no resource lookup
    void Close();
    void Flush();                                    // empties the C library's buffer into the file

    int Write(int byte) override;                    // 1 on success, 0 on failure
    int Write(const void* buf, int n) override;      // the bytes written
    int GetOutputSize() override;                    // the file length; -1 when closed

private:
    std::FILE* file_ = nullptr;                      // null when closed
};
