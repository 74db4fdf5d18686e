// BackgroundWriter: runs jobs one at a time, in the order they were handed over, on a thread of
// its own. A job handed over while another still waits its turn replaces it: only the newest
// waiting job runs. A job reports its failure as text (empty when it succeeded).
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

class BackgroundWriter {
public:
    using Job = std::function<std::string()>;

    BackgroundWriter();
    ~BackgroundWriter();   // runs what is waiting, then stops the thread
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void post(Job job);
    // Waits until nothing runs or waits; then like takeOutcome().
    std::optional<std::string> finish();
    // The outcome of the last job that ran since the last take, without waiting; none when no job
    // has run since.
    std::optional<std::string> takeOutcome();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;   // a job waits, or the writer is to stop
    std::condition_variable idle_;   // nothing runs or waits
    std::optional<Job> waiting_;
    bool running_ = false;
    bool stopping_ = false;
    std::optional<std::string> outcome_;
    std::thread thread_;
};

} // namespace engine
