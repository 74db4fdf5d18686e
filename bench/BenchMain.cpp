// Runs the benchmarks, then prints the pairs taken in turns: each figure over its reference,
// measured alternately in the same run.
#include "Interleaved.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    bench::printVerdicts();
    benchmark::Shutdown();
    return 0;
}
