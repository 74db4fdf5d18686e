/*
 * Runs posted jobs on one thread, fed through a single waiting slot guarded by mutex_. post()
 * fills the slot and wakes run(), which takes the job out, runs it and stores its outcome;
 * finish() and takeOutcome() each hand that outcome over once.
 */
#include "engine/core/BackgroundWriter.h"

#include <exception>
#include <utility>

namespace engine {

// thread_ is declared last in the class, so the mutex, conditions and flags exist before run()
// uses them.
BackgroundWriter::BackgroundWriter() : thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter()
{
    {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return !running_ && !waiting_; });
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void BackgroundWriter::post(Job job)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        waiting_ = std::move(job);
    }
    wake_.notify_one();
}

std::optional<std::string> BackgroundWriter::finish()
{
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !running_ && !waiting_; });
    return std::exchange(outcome_, std::nullopt);
}

std::optional<std::string> BackgroundWriter::takeOutcome()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(outcome_, std::nullopt);
}

void BackgroundWriter::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || waiting_; });
        if (!waiting_)
            return;
        Job job = std::move(*waiting_);
        waiting_.reset();
        running_ = true;
        // Unlocked while the job runs, so post() and takeOutcome() don't wait for it.
        lock.unlock();
        std::string failure;
        try {
            failure = job();
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "the write was interrupted";
        }
        // The job's captures go before the writer counts as idle.
        job = nullptr;
        lock.lock();
        running_ = false;
        // Replaces an outcome nobody took. An empty string means success, while nullopt means
        // there is nothing to take.
        outcome_ = std::move(failure);
        if (!waiting_)
            idle_.notify_all();
    }
}

} // namespace engine
