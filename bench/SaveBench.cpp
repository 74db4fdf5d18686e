// saveData on the game thread: the whole game state written to the store and flushed atomically,
// against the bare minimum of a durable write of the same bytes (write, sync, close) in the same
// folder.
#include "Ratios.h"

#include "engine/core/Settings.h"
#include "state/SaveData.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A folder of its own under the system's temporary folder, where a real save file would live.
std::string saveFolder()
{
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "sniper-bench-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        return std::string(made ? made : ".");
    }();
    return folder;
}

// The median and the 95th percentile of single calls, in milliseconds: the budget is a median.
void reportSpread(benchmark::State& state, std::vector<double>& ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
}

void saveGame(benchmark::State& state)
{
    engine::Settings& store = engine::Settings::shared();
    store.open(saveFolder() + "/settings.txt");
    resetSavedGlobals();
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        saveData();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    store.open("");
    reportSpread(state, ms);
}

void durableWrite(benchmark::State& state)
{
    engine::Settings& store = engine::Settings::shared();
    store.open("");
    resetSavedGlobals();
    saveData();   // fills the store in memory, to learn the size of the file
    std::string bytes;
    {
        const std::string probe = saveFolder() + "/probe.txt";
        store.open(probe);
        saveData();
        bytes.assign(std::filesystem::file_size(probe), 'x');
        store.open("");
    }
    const std::string path = saveFolder() + "/bare.txt";
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::fsync(fd);
        ::close(fd);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    reportSpread(state, ms);
}

BENCHMARK(saveGame)->Name("save/saveData")->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(durableWrite)->Name("save/write_and_sync")->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The store syncs the file and its folder; twice the bare sync is what an atomic, durable save can
// cost at most.
const bool kPair = bench::addRatio("save/saveData/min_time:1.000/real_time", "save/write_and_sync/min_time:1.000/real_time", 2.0,
                                   true);

} // namespace
