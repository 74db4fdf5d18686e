// Free helpers of the stream library: path splitting and joining, the resource lookup, narrow and
// wide string conversion and the game clock.
#pragma once

#include <string>

// Splits path into drive ("C:"), directory (with its trailing separator), file name and extension
// (with its dot). Any output may be null; each given one needs room for wcslen(path) + 1
// characters. With a null drive output a drive prefix stays in the directory part.
void wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* fname, wchar_t* ext);

// base without its last character, then relative without its first: ("./a.sprite", "data/")
// gives "data/a.sprite".
std::wstring GE_GetAbsolutePath(const std::wstring& relative, const std::wstring& base);
std::wstring GE_GetFilePath(const std::wstring& path);    // drive and directory of path
bool GE_IsRelativePath(const std::wstring& path);         // not empty and starting with '.'
// The full path of a resource through the engine's lookup; false when it gives no path.
bool GE_GetResourcePath(const std::wstring& name, std::wstring& out);

std::string GE_U2A(const std::wstring& text);             // each character cut to its low 8 bits
std::wstring GE_A2U(const std::string& text);             // each byte 0..255 as one character

int GE_GetTime();                                         // milliseconds, wrapping; use differences
