/*
 * Answers for time, date, language and random numbers from the system, unless a clock, a date or a
 * language was set in its place. One instance, made on first use, holds these replacements and the
 * sink that host commands go to.
 */
#include "engine/core/Platform.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace engine {

Platform& Platform::shared()
{
    static Platform platform;
    return platform;
}

Platform::Platform() : language_(localeLanguage()) {}

uint32_t Platform::millis() const
{
    if (clock_)
        return clock_();
    using namespace std::chrono;
    // The steady clock does not jump when the wall clock is set. Narrowing keeps the low 32 bits,
    // so the value wraps after 2^32 ms, about 49.7 days.
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

Date Platform::today() const
{
    if (dateFixed_)
        return fixedDate_;
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool Platform::languageIsChinese() const
{
    return language_ == "zh" || language_.rfind("zh-", 0) == 0 || language_.rfind("zh_", 0) == 0;
}

std::string Platform::localeLanguage()
{
    // The first variable that is set and not empty decides. zh_CN.UTF-8 gives zh_CN; C.UTF-8 is
    // cut to C and so gives en.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            std::string tag(value);
            tag = tag.substr(0, tag.find_first_of(".@"));
            if (tag == "C" || tag == "POSIX")
                return "en";
            return tag;
        }
    }
    return "en";
}

void Platform::seedRandom(long seed)
{
    ::srand48(seed);
}

long Platform::randomLong() const
{
    return ::lrand48();
}

void Platform::hostCommand(const std::string& method, const std::string& args) const
{
    if (sink_)
        sink_->hostCommand(method, args);
}

bool Platform::parseDate(const std::string& text, Date& out)
{
    // Exactly YYYY-MM-DD, and a day that exists in that month.
    constexpr char kForm[] = "dddd-dd-dd";
    // sizeof counts the closing zero: 11 - 1 = 10 characters.
    if (text.size() != sizeof kForm - 1)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (kForm[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != kForm[i])
            return false;
    const int y = std::stoi(text.substr(0, 4));
    const int m = std::stoi(text.substr(5, 2));
    const int d = std::stoi(text.substr(8, 2));
    constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month is checked before it indexes the table. 2023-02-29 fails as 29 > 28, while 2024
    // allows 28 + 1.
    if (y < 1900 || m < 1 || m > 12 || d < 1 || d > kDaysInMonth[m - 1] + (m == 2 && leap ? 1 : 0))
        return false;
    out = {y, m, d};
    return true;
}

} // namespace engine
