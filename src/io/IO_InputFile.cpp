/*
 * Wraps a C stdio handle opened in binary mode and fits its long offsets into the int results of
 * the stream interface. The object owns the handle: Open closes the previous file before it looks
 * at the new path, so a failed Open leaves the stream closed.
 */
#include "io/IO_InputFile.h"

#include "io/GE_Helpers.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// The -1 that ftell gives on error passes through unchanged, and an offset above INT_MAX is
// reported as INT_MAX.
int clampToInt(long value)
{
    return static_cast<int>(std::clamp<long>(value, -1, INT_MAX));
}

} // namespace

bool IO_NarrowFilePath(const std::wstring& path, std::string& out)
{
    // Where wchar_t is signed, a negative character turns into a huge unsigned value and is
    // refused too.
    for (const wchar_t c : path)
        if (c == L'\0' || static_cast<uint32_t>(c) > 0xFF)
            return false;
    out = GE_U2A(path);
    return true;
}

int IO_FileLength(std::FILE* file)
{
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long end = std::ftell(file);
    // The earlier offset is restored so that asking for the length does not disturb the next read
    // or write.
    std::fseek(file, here, SEEK_SET);
    return clampToInt(end);
}

IO_InputFile::~IO_InputFile()
{
    Close();
}

bool IO_InputFile::Open(const std::wstring& path)
{
    Close();
    std::string narrow;
    if (!IO_NarrowFilePath(path, narrow))
        return false;
    file_ = std::fopen(narrow.c_str(), "rb");
    return file_ != nullptr;
}

void IO_InputFile::Close()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
}

int IO_InputFile::Read()
{
    if (!file_)
        return -1;
    const int byte = std::fgetc(file_);
    return byte == EOF ? -1 : byte;
}

int IO_InputFile::Read(void* buf, int n)
{
    if (!file_ || !buf || n <= 0)
        return 0;
    return static_cast<int>(std::fread(buf, 1, static_cast<size_t>(n), file_));
}

int IO_InputFile::Seek(int offset, int origin)
{
    if (!file_)
        return -1;
    std::fseek(file_, offset, origin);
    return GetPosition();
}

int IO_InputFile::GetPosition()
{
    return file_ ? clampToInt(std::ftell(file_)) : -1;
}

int IO_InputFile::GetInputSize()
{
    return file_ ? IO_FileLength(file_) : -1;
}
