/*
 * Times two pieces of work in alternation, turns each round into a ratio and keeps finished report
 * lines until they are printed. interleave yields the ratios, addVerdict reduces them through
 * spreadOf to one line, and printVerdicts writes the lines in the order they were added. That list
 * is shared and has no lock, so verdicts are to be added from one thread, before the printing.
 */
#include "Interleaved.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace bench {

namespace {

// Only differences between two readings of the same clock mean anything. ThreadCpu counts the
// calling thread alone, so waiting for a disk or work done on other threads does not show in it.
double seconds(Clock clock)
{
    timespec t {};
    ::clock_gettime(clock == Clock::ThreadCpu ? CLOCK_THREAD_CPUTIME_ID : CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double timeTurn(const std::function<void()>& work, const Turns& turns)
{
    const double start = seconds(turns.clock);
    for (int i = 0; i < turns.units; ++i)
        work();
    return seconds(turns.clock) - start;
}

std::vector<std::string>& verdicts()
{
    static std::vector<std::string> lines;
    return lines;
}

} // namespace

std::vector<double> interleave(const std::function<void()>& measured, const std::function<void()>& reference,
                               const Turns& turns)
{
    // One turn of each first, unmeasured: caches, lazy uploads and the like.
    timeTurn(measured, turns);
    timeTurn(reference, turns);
    std::vector<double> ratios;
    for (int round = 0; round < turns.rounds; ++round) {
        // Alternate which goes first, so that neither always follows the other.
        const bool measuredFirst = round % 2 == 0;
        const double first = timeTurn(measuredFirst ? measured : reference, turns);
        const double second = timeTurn(measuredFirst ? reference : measured, turns);
        const double a = measuredFirst ? first : second, b = measuredFirst ? second : first;
        // A reference turn too short for the clock gives 0; its round is dropped, so the result
        // can hold fewer ratios than rounds, or none.
        if (b > 0)
            ratios.push_back(a / b);
    }
    return ratios;
}

Spread spreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // Nine values give the fifth; 1, 2, 4, 8 give (2 + 4) / 2 = 3. An empty vector would be
    // indexed out of range, hence the check in addVerdict.
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

void addVerdict(const std::string& name, const std::vector<double>& ratios, double budget, Clock clock)
{
    char line[256];
    if (ratios.empty()) {
        std::snprintf(line, sizeof line, "  %-44s no rounds", name.c_str());
    } else {
        const Spread s = spreadOf(ratios);
        std::snprintf(line, sizeof line, "  %-44s median %6.3f  (%.3f-%.3f, %zu rounds)  budget %.2f (%s)  %s",
                      name.c_str(), s.median, s.low, s.high, ratios.size(), budget,
                      clock == Clock::Wall ? "wall" : "cpu", s.median <= budget ? "met" : "NOT met");
    }
    verdicts().push_back(line);
}

void printVerdicts()
{
    if (verdicts().empty())
        return;
    std::printf("\npairs taken in turns (ratio of the measured turn over its reference's; the budget judges the median)\n");
    for (const std::string& line : verdicts())
        std::printf("%s\n", line.c_str());
}

} // namespace bench
