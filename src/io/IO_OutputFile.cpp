/*
 * Passes bytes to a C stdio handle that the object owns, opened in binary mode so that line ends
 * are not translated. Open closes the previous file first, even if the new path is then refused.
 */
#include "io/IO_OutputFile.h"

#include "io/IO_InputFile.h"

IO_OutputFile::~IO_OutputFile()
{
    Close();
}

bool IO_OutputFile::Open(const std::wstring& path)
{
    Close();
    std::string narrow;
    if (!IO_NarrowFilePath(path, narrow))
        return false;
    file_ = std::fopen(narrow.c_str(), "wb");
    return file_ != nullptr;
}

void IO_OutputFile::Close()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
}

void IO_OutputFile::Flush()
{
    if (file_)
        std::fflush(file_);
}

int IO_OutputFile::Write(int byte)
{
    if (!file_)
        return 0;
    // fputc returns the byte it wrote, which may be 0, so only the comparison with EOF tells
    // failure from success.
    return std::fputc(static_cast<unsigned char>(byte), file_) == EOF ? 0 : 1;
}

int IO_OutputFile::Write(const void* buf, int n)
{
    if (!file_ || !buf || n <= 0)
        return 0;
    return static_cast<int>(std::fwrite(buf, 1, static_cast<size_t>(n), file_));
}

int IO_OutputFile::GetOutputSize()
{
    return file_ ? IO_FileLength(file_) : -1;
}
