#include "hosts/common/StartupTime.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace hosts {

namespace {

// Nanoseconds on the clock the kernel counts process start times on (it includes suspend).
long long bootNanoseconds()
{
    timespec t {};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Taken while the program's static objects are made, before main: the process began before it.
const long long codeBegan = bootNanoseconds();

// Field 22 of /proc/self/stat: the start, in clock ticks after boot. The command name (field 2)
// is in brackets and may hold spaces, so counting starts after its closing bracket.
bool startTick(long long& tick)
{
    std::ifstream in("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return false;
    const char* p = stat.c_str() + close + 1;
    for (int field = 3; field < 22; ++field) {
        p = std::strchr(p + 1, ' ');
        if (!p)
            return false;
    }
    return std::sscanf(p, " %lld", &tick) == 1;
}

} // namespace

bool sinceProcessStart(StartupSpan& out)
{
    const long long now = bootNanoseconds();
    long long tick = 0;
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    if (ticksPerSecond <= 0 || !startTick(tick))
        return false;
    const long long tickNs = 1000000000LL / ticksPerSecond;
    const long long startAtLeast = tick * tickNs;
    const long long startAtMost = std::max(startAtLeast, std::min(startAtLeast + tickNs, codeBegan));
    out.earliestMs = double(now - startAtMost) / 1e6;
    out.latestMs = double(now - startAtLeast) / 1e6;
    return true;
}

std::string firstFrameLine()
{
    StartupSpan span;
    if (!sinceProcessStart(span))
        return "first frame presented; the kernel does not say when the process started";
    char line[128];
    std::snprintf(line, sizeof line, "first frame presented %.1f to %.1f ms after the process started", span.earliestMs,
                  span.latestMs);
    return line;
}

} // namespace hosts
