// Included before every source of the web build: emscripten's C++ library has <charconv> for
// integers only. These give the float and double forms the engine uses, with the same results
// for what it reads and writes (the C library here always uses the "C" locale).
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace std {

namespace web_charconv {

// from_chars takes no leading blank or plus sign.
inline bool plainStart(const char* first, const char* last)
{
    return first != last && *first != '+' && *first != ' ' && *first != '\t' && *first != '\n';
}

// The C library also reads hexadecimal ("0x1p3"), which from_chars does not: it stops at the x.
inline const char* decimalEnd(const char* first, const char* last)
{
    for (const char* p = first; p != last; ++p)
        if (*p == 'x' || *p == 'X')
            return p;
    return last;
}

template <class T, class Parse>
from_chars_result parse(const char* first, const char* last, T& value, Parse strto)
{
    char buffer[128];
    const size_t length = static_cast<size_t>(decimalEnd(first, last) - first);
    if (!plainStart(first, last) || length >= sizeof buffer)
        return {first, errc::invalid_argument};
    memcpy(buffer, first, length);
    buffer[length] = '\0';
    char* end = nullptr;
    errno = 0;
    const T parsed = strto(buffer, &end);
    if (end == buffer)
        return {first, errc::invalid_argument};
    if (errno == ERANGE)
        return {first + (end - buffer), errc::result_out_of_range};
    value = parsed;
    return {first + (end - buffer), errc()};
}

inline to_chars_result format(char* first, char* last, double value, int precision)
{
    const int written = snprintf(first, static_cast<size_t>(last - first), "%.*g", precision, value);
    if (written < 0 || written >= last - first)
        return {last, errc::value_too_large};
    return {first + written, errc()};
}

} // namespace web_charconv

inline from_chars_result from_chars(const char* first, const char* last, float& value, chars_format = chars_format::general)
{
    return web_charconv::parse(first, last, value, [](const char* s, char** e) { return strtof(s, e); });
}

inline from_chars_result from_chars(const char* first, const char* last, double& value, chars_format = chars_format::general)
{
    return web_charconv::parse(first, last, value, [](const char* s, char** e) { return strtod(s, e); });
}

inline to_chars_result to_chars(char* first, char* last, float value, chars_format, int precision)
{
    return web_charconv::format(first, last, value, precision);
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format, int precision)
{
    return web_charconv::format(first, last, value, precision);
}

} // namespace std
