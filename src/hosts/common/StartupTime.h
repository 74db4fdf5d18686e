// StartupTime: how long after the kernel started this process a moment came (the first-frame
// figure of --time-first-frame). The kernel gives a process's start in whole clock ticks (10 ms on
// most systems), so the figure is a range: from the end of the start tick, or from when this
// program's own code began if that came sooner, up to the beginning of the start tick.
#pragma once

#include <string>

namespace hosts {

struct StartupSpan {
    double earliestMs = 0;   // the least the time since the start can be
    double latestMs = 0;     // the most it can be
};

// The time since this process started; false when the kernel does not say when that was.
bool sinceProcessStart(StartupSpan& out);
// "first frame presented 61.2–71.2 ms after the process started", or a note that it is unknown.
std::string firstFrameLine();

} // namespace hosts
