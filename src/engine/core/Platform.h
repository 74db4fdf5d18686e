// Platform: the services a host provides and tests replace: the clock (the game's only time
// source), the local date, the device language, the seeded random generator and the sink for the
// game's host commands.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct Date {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    bool operator==(const Date& o) const { return year == o.year && month == o.month && day == o.day; }
};

// Receives the game's bridge calls, such as ("setSMS", "203").
class HostCommandSink {
public:
    virtual ~HostCommandSink() = default;
    virtual void hostCommand(const std::string& method, const std::string& args) = 0;
};

class Platform {
public:
    static Platform& shared();

    // Milliseconds as a wrapping 32-bit value. Defaults to the real monotonic clock.
    uint32_t millis() const;
    void setClock(std::function<uint32_t()> clock) { clock_ = std::move(clock); }
    void useRealClock() { clock_ = nullptr; }

    // The local calendar date: the real one unless fixed.
    Date today() const;
    void fixDate(const Date& date) { fixedDate_ = date; dateFixed_ = true; }
    void useRealDate() { dateFixed_ = false; }

    // The device language tag, such as "zh-CN" or "en"; from the locale unless set.
    const std::string& language() const { return language_; }
    void setLanguage(std::string tag) { language_ = std::move(tag); }
    bool languageIsChinese() const;       // "zh" and any "zh-" or "zh_" tag
    static std::string localeLanguage();  // the tag of the process's locale (LANG, LC_ALL)

    // The C library's 48-bit generator; every random draw of the game uses it.
    void seedRandom(long seed);
    long randomLong() const;              // lrand48: 0 .. 2^31 - 1

    // The host-command sink; calls are dropped while there is none.
    void setHostCommandSink(HostCommandSink* sink) { sink_ = sink; }
    void hostCommand(const std::string& method, const std::string& args) const;

    static bool parseDate(const std::string& text, Date& out);   // "YYYY-MM-DD", a day that exists

private:
    Platform();

    std::function<uint32_t()> clock_;
    Date fixedDate_;
    bool dateFixed_ = false;
    std::string language_;
    HostCommandSink* sink_ = nullptr;
};

} // namespace engine
