// saveData with the store's writer thread: what the game thread pays for a save (taking the
// values and handing them over), and the writer's file work against the bare minimum of an
// atomic, durable replace of the same bytes (write and sync a temporary, rename it, sync the
// folder), the two taken in turns.
#include "Interleaved.h"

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

constexpr double kGameThreadP99Ms = 0.1;
constexpr double kWriterBudget = 1.25;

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

double at(const std::vector<double>& sorted, int percent)
{
    return sorted[std::min(sorted.size() - 1, sorted.size() * std::size_t(percent) / 100)];
}

// The game thread's side: saveData with the writer on, saves back to back (the worst case: the
// writer is always busy, so every hand-over meets it).
void gameThreadSave(benchmark::State& state)
{
    engine::Settings& store = engine::Settings::shared();
    store.open(saveFolder() + "/settings.txt");
    store.writeOnThread(true);
    resetSavedGlobals();
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        saveData();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    store.writeOnThread(false);
    store.open("");
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = at(ms, 50);
    state.counters["p99_ms"] = at(ms, 99);
    state.counters["max_ms"] = ms.back();
    std::printf("save/game_thread: %zu saves, median %.4f ms, p99 %.4f ms, max %.3f ms; budget p99 <= %.2f ms: %s\n",
                ms.size(), at(ms, 50), at(ms, 99), ms.back(), kGameThreadP99Ms,
                at(ms, 99) <= kGameThreadP99Ms ? "met" : "NOT met");
}

// The bare replace: what any atomic, durable save of these bytes has to do.
void bareReplace(const std::string& file, const std::string& bytes)
{
    const std::string temporary = file + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::fsync(fd);
    ::close(fd);
    ::rename(temporary.c_str(), file.c_str());
    const int folder = ::open(saveFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(folder);
    ::close(folder);
}

// The writer's side: saveData with the file work on the calling thread (what the writer runs for
// each save, with the taking of the values on top) against the bare replace, in turns.
void writerSave(benchmark::State& state)
{
    engine::Settings& store = engine::Settings::shared();
    const std::string file = saveFolder() + "/settings.txt";
    store.open(file);
    resetSavedGlobals();
    saveData();
    const std::string bytes(std::filesystem::file_size(file), 'x');
    const std::string bare = saveFolder() + "/bare.txt";
    std::vector<double> ratios;
    for (auto _ : state)
        ratios = bench::interleave([] { saveData(); }, [&] { bareReplace(bare, bytes); }, {9, 40, bench::Clock::Wall});
    store.open("");
    bench::addVerdict("save/writer over bare_replace", ratios, kWriterBudget, bench::Clock::Wall);
}

BENCHMARK(gameThreadSave)->Name("save/game_thread")->UseRealTime()->Unit(benchmark::kMicrosecond)->Iterations(5000);
BENCHMARK(writerSave)->Name("save/writer_turns")->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
