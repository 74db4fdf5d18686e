/*
 * Splits and joins wide-character paths, converts between wide and narrow strings, and passes
 * resource lookups and clock reads on to the engine's shared objects. The splitter works on
 * pointer ranges into the given path: it finds the end of the scanned text, then the extension,
 * then the name, and copies each piece out. The resource lookup narrows the name on the way in and
 * widens the result on the way out.
 */
#include "io/GE_Helpers.h"

#include "engine/core/Files.h"
#include "engine/core/Platform.h"

#include <cstdint>
#include <cwchar>
#include <vector>

namespace {

bool isSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

void copyRange(const wchar_t* from, const wchar_t* to, wchar_t* out)
{
    if (!out)
        return;
    while (from < to)
        *out++ = *from++;
    *out = L'\0';
}

} // namespace

void wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* fname, wchar_t* ext)
{
    // A drive prefix is "X:". Its colon never ends the path; without a drive output the prefix
    // is scanned as part of the directory.
    const bool hasDrive = path[0] != L'\0' && path[1] == L':';
    const wchar_t* afterDrive = hasDrive ? path + 2 : path;
    if (drive)
        copyRange(path, afterDrive, drive);
    const wchar_t* start = drive ? afterDrive : path;

    const wchar_t* end = afterDrive;
    while (*end != L'\0' && *end != L':')
        ++end;

    // The last dot wins unless a separator follows it: in "a.b/c" the dot belongs to the
    // directory, so the extension comes out empty.
    const wchar_t* extStart = end;
    for (const wchar_t* p = afterDrive; p < end; ++p) {
        if (*p == L'.')
            extStart = p;
        else if (isSeparator(*p))
            extStart = end;
    }

    const wchar_t* nameStart = afterDrive;
    for (const wchar_t* p = afterDrive; p < extStart; ++p)
        if (isSeparator(*p))
            nameStart = p + 1;

    copyRange(start, nameStart, dir);
    copyRange(nameStart, extStart, fname);
    if (ext)
        copyRange(extStart, extStart + std::wcslen(extStart), ext);
}

std::wstring GE_GetAbsolutePath(const std::wstring& relative, const std::wstring& base)
{
    std::wstring joined = base.empty() ? base : base.substr(0, base.size() - 1);
    // append at position 1 throws out_of_range on an empty string, so that case is skipped.
    if (!relative.empty())
        joined.append(relative, 1, std::wstring::npos);
    return joined;
}

std::wstring GE_GetFilePath(const std::wstring& path)
{
    // No piece is longer than the path, so its length plus a terminator is enough for each buffer.
    std::vector<wchar_t> drive(path.size() + 1);
    std::vector<wchar_t> dir(path.size() + 1);
    wsplitpath(path.c_str(), drive.data(), dir.data(), nullptr, nullptr);
    return std::wstring(drive.data()) + dir.data();
}

bool GE_IsRelativePath(const std::wstring& path)
{
    return !path.empty() && path.front() == L'.';
}

bool GE_GetResourcePath(const std::wstring& name, std::wstring& out)
{
    std::string full;
    if (!engine::Files::shared().locate(GE_U2A(name), full))
        return false;
    out = GE_A2U(full);
    return true;
}

std::string GE_U2A(const std::wstring& text)
{
    std::string narrow(text.size(), '\0');
    // Characters above 0xFF lose their high bits: 0x0141 becomes 0x41.
    for (size_t i = 0; i < text.size(); ++i)
        narrow[i] = static_cast<char>(static_cast<unsigned char>(static_cast<uint32_t>(text[i]) & 0xFF));
    return narrow;
}

std::wstring GE_A2U(const std::string& text)
{
    std::wstring wide(text.size(), L'\0');
    // Without the unsigned step, byte 0xE9 would widen to a negative value where char is signed.
    for (size_t i = 0; i < text.size(); ++i)
        wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    return wide;
}

int GE_GetTime()
{
    // The clock wraps as an unsigned 32-bit count; the game reads it as a signed one.
    return static_cast<int32_t>(engine::Platform::shared().millis());
}
