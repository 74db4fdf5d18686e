// Runs the benchmarks, then prints each figure as a ratio against its reference of the same run.
#include "Interleaved.h"
#include "Ratios.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Keeps the CPU time per iteration of every run, beside the usual console table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                cpu_[run.benchmark_name()] = run.GetAdjustedCPUTime();
                real_[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
    }
    void printRatios() const
    {
        std::printf("\nratios (CPU time of the main thread; wall time in brackets)\n");
        for (const bench::Ratio& r : bench::ratios()) {
            const auto a = cpu_.find(r.measured), b = cpu_.find(r.reference);
            if (a == cpu_.end() || b == cpu_.end() || b->second <= 0)
                continue;
            const double cpu = a->second / b->second;
            const double wall = real_.at(r.measured) / real_.at(r.reference);
            const double judged = r.wall ? wall : cpu;
            std::printf("  %-40s / %-34s = %6.3f  [%6.3f]  budget %.2f (%s)  %s\n", r.measured.c_str(),
                        r.reference.c_str(), cpu, wall, r.budget, r.wall ? "wall" : "cpu",
                        judged <= r.budget ? "met" : "NOT met");
        }
    }

private:
    std::map<std::string, double> cpu_, real_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    bench::printVerdicts();
    benchmark::Shutdown();
    return 0;
}

std::vector<bench::Ratio>& bench::ratios()
{
    static std::vector<Ratio> pairs;
    return pairs;
}
