// The store's writer thread: flush() hands the values over and returns; the writer writes in
// order, the newest waiting values winning; failures come back to the engine's thread; waits
// (finishWriting, open, the process's normal exit) leave the file as last flushed.
#include "engine/core/Settings.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using game_test::readText;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Holds the writer just before its rename until opened, counting the writes that arrive.
class Gate {
public:
    // The returned function runs on the writer's thread and keeps a pointer to this gate, so the
    // gate must outlive the store's use of it. After open() a later write is counted and passes
    // straight through.
    std::function<void()> hook()
    {
        return [this] {
            std::unique_lock<std::mutex> lock(mutex_);
            ++arrived_;
            arrivals_.notify_all();
            // A bounded wait: a flush that blocked on the writer fails the test instead of hanging it.
            opened_.wait_for(lock, 5s, [this] { return open_; });
        };
    }
    // Returns at once if n writes have already arrived. After five seconds it gives up without a
    // word, leaving the checks that follow to fail.
    void waitForArrival(int n)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        arrivals_.wait_for(lock, 5s, [&] { return arrived_ >= n; });
    }
    // One way only: nothing closes the gate again.
    void open()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    int arrived()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return arrived_;
    }

private:
    // Guards arrived_ and open_, which the test's thread and the writer both use.
    std::mutex mutex_;
    std::condition_variable arrivals_, opened_;
    int arrived_ = 0;
    bool open_ = false;
};

class SettingsWriterTest : public ::testing::Test {
protected:
    game_test::TempDir dir;
    const std::string file = dir.file("save.txt");
};

TEST_F(SettingsWriterTest, FlushReturnsAtOnceAndTheNewestWaitingValuesWin)
{
    // Declared before the store so that it is destroyed after it.
    Gate gate;
    engine::Settings store;
    store.open(file);
    store.writeOnThread(true);
    store.setBeforeRenameHook(gate.hook());

    store.setInt("gold", 1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(store.flush());
    // Without this wait, gold 2 could replace gold 1 before the writer took it up, and the count
    // of writes below would vary.
    gate.waitForArrival(1);   // the writer holds "gold 1" before its rename
    for (int gold = 2; gold <= 4; ++gold) {
        store.setInt("gold", gold);
        EXPECT_TRUE(store.flush());
    }
    // The limit lies well under the gate's five seconds, so a flush held up by the gate would
    // exceed it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << "a flush waited for the writer";
    EXPECT_FALSE(fs::exists(file));
    gate.open();
    EXPECT_TRUE(store.finishWriting());
    EXPECT_EQ(readText(file), "int gold 4\n");
    EXPECT_EQ(gate.arrived(), 2) << "the first write and the newest values; 2 and 3 were replaced";
    EXPECT_EQ(fs::directory_iterator(dir.path())->path().filename(), "save.txt") << "no temporary stays";
}

TEST_F(SettingsWriterTest, OpeningAnotherFileWaitsForTheWriterFirst)
{
    engine::Settings store;
    store.open(file);
    store.writeOnThread(true);
    // Slows the write so that it is still under way when the other file is opened.
    store.setBeforeRenameHook([] { std::this_thread::sleep_for(100ms); });
    store.setInt("gold", 9);
    store.flush();
    store.open(dir.file("other.txt"));
    EXPECT_EQ(readText(file), "int gold 9\n");
    EXPECT_FALSE(store.has("gold"));
}

TEST_F(SettingsWriterTest, AFailedWriteComesBackToTheNextFlushOnceAndIsTriedAgain)
{
    const std::string folder = dir.file("data");
    fs::create_directory(folder);
    const std::string inFolder = folder + "/save.txt";
    std::vector<std::string> reports;
    engine::Settings store;
    store.setReporter([&](const std::string& line) { reports.push_back(line); });   // called on this thread only
    store.open(inFolder);
    store.writeOnThread(true);
    store.setInt("gold", 7);
    // Removed after open, so the failure happens on the writer's thread.
    fs::remove_all(folder);

    EXPECT_TRUE(store.flush()) << "nothing has failed yet";
    EXPECT_FALSE(store.finishWriting());
    EXPECT_NE(store.lastError().find("No such file"), std::string::npos) << store.lastError();
    // Returns the earlier failure but also hands over a new write, which fails for the same cause
    // and so adds no second report.
    EXPECT_FALSE(store.flush()) << "the last write failed";
    EXPECT_FALSE(store.finishWriting());
    EXPECT_EQ(reports.size(), 1u);

    fs::create_directory(folder);
    // The result is not checked because it speaks of earlier writes; finishWriting tells how this
    // one went.
    store.flush();
    EXPECT_TRUE(store.finishWriting());
    EXPECT_TRUE(store.lastError().empty());
    EXPECT_EQ(readText(inFolder), "int gold 7\n");
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(SettingsWriterTest, TheProcesssNormalExitWritesWhatWaits)
{
    // A child process can exit for real while the test goes on in the parent.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Settings& store = engine::Settings::shared();
        store.setReporter([](const std::string&) {});
        store.open(file);
        store.writeOnThread(true);
        // Keeps the write unfinished when exit is called.
        store.setBeforeRenameHook([] { std::this_thread::sleep_for(200ms); });
        store.setInt("gold", 5);
        store.flush();
        // Runs the exit handlers and destroys static objects, which _exit would skip. The fixture
        // is not destroyed, so the folder is left to the parent.
        std::exit(0);
    }
    int status = 0;
    // The file is read only once the child has ended, and the next check tells a normal exit from
    // death by a signal.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(readText(file), "int gold 5\n");
}

} // namespace
