/*
 * Takes the figures of a run's engine frames and prints them, first for the steady frames and then
 * for wall time. Around a frame the caller runs beforeFrame, the engine's frame, afterFrame and
 * drawn, in that order and on one thread: afterFrame stores a sample, and drawn fills in the wall
 * time that the sample still lacks. Samples and scene changes are kept in the order they come, and
 * the reports rely on frame numbers rising. The allocation counter is shared by the whole process
 * and may stay unset; allocations then read as zero.
 */
#include "hosts/headless/FrameBench.h"

#include "engine/core/FrameTime.h"
#include "engine/render/GLRenderer.h"

#include <algorithm>
#include <ctime>

namespace hosts {

namespace {

// Frames before this one are never steady: textures load, the first actions start.
constexpr long kWarmUpFrames = 60;
// Frames past the 262144th add no sample, so the vector does not outgrow what the constructor
// reserved.
constexpr std::size_t kSampleRoom = std::size_t(1) << 18;   // an hour of frames, 16 levels of the bot and more

FrameBench::AllocationCounter allocationCounter = nullptr;

int64_t nanoseconds(clockid_t clock)
{
    timespec t {};
    clock_gettime(clock, &t);
    // The seconds are widened before the multiplication, so the product is made in 64 bits
    // whatever the size of time_t.
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// This clock counts the calling thread's processor time, so sleeping, waiting and the work of
// other threads are left out.
int64_t threadCpuNanoseconds() { return nanoseconds(CLOCK_THREAD_CPUTIME_ID); }
int64_t wallNanoseconds() { return nanoseconds(CLOCK_MONOTONIC); }

// The frame times a player would feel: a 60 Hz frame, and two of them.
constexpr double kOneFrameMs = 1000.0 / engine::kFramesPerSecond;
constexpr double kTwoFramesMs = 2 * 1000.0 / engine::kFramesPerSecond;

// The q-quantile of sorted values, in milliseconds.
double quantileMs(const std::vector<int64_t>& sorted, double q)
{
    // Takes the value at the rounded-down index q · (n - 1), without interpolating: with 200
    // values, q = 0.95 gives 189.05 and so index 189, and q = 1 gives the last. The list must not
    // be empty, or size() - 1 wraps round; both reports return early in that case.
    return double(sorted[std::size_t(q * double(sorted.size() - 1))]) / 1e6;
}

} // namespace

void FrameBench::countAllocationsWith(AllocationCounter counter)
{
    allocationCounter = counter;
}

FrameBench::FrameBench(std::string scene) : scene_(std::move(scene))
{
    samples_.reserve(kSampleRoom);   // so that keeping the figures allocates nothing per frame
}

bool FrameBench::measured(long frame)
{
    // The first call marks the walk's end, so the caller must hold it back until then. First
    // called at frame 1000, it turns true at frame 1300.
    if (walkEnded_ < 0)
        walkEnded_ = frame;
    return frame - walkEnded_ >= kSteadyFrames;
}

void FrameBench::beforeFrame()
{
    // The CPU clock is read last here and first in afterFrame, so its span lies closest around the
    // engine's frame and leaves out the other readings.
    allocationsStart_ = allocationCounter ? allocationCounter() : 0;
    wallStart_ = wallNanoseconds();
    cpuStart_ = threadCpuNanoseconds();
}

void FrameBench::afterFrame(long frame, const engine::Renderer& renderer, const void* scene)
{
    const int64_t cpu = threadCpuNanoseconds() - cpuStart_;
    const uint64_t allocations = allocationCounter ? allocationCounter() - allocationsStart_ : 0;
    std::size_t calls = 0, textures = 0;
    // With another kind of renderer both counts stay zero, and the steady report then leaves out
    // its draw-call part.
    if (const auto* gl = dynamic_cast<const engine::GLRenderer*>(&renderer)) {
        calls = gl->drawCalls();
        textures = gl->texturesDrawn();
    }
    if (samples_.size() < kSampleRoom)
        samples_.push_back({frame, cpu, 0, allocations, calls, textures});
    // The first scene seen is no change, since there is no earlier one to differ from.
    if (scene != lastScene_ && lastScene_ && changes_.size() < kSampleRoom)
        changes_.push_back(frame);
    lastScene_ = scene;
}

void FrameBench::drawn()
{
    // The wall time runs on past afterFrame, so it includes whatever the caller does to complete
    // the drawing.
    if (!samples_.empty())
        samples_.back().wallNanoseconds = wallNanoseconds() - wallStart_;
}

void FrameBench::report(std::FILE* out) const
{
    reportSteady(out);
    reportWall(out);
}

void FrameBench::reportWall(std::FILE* out) const
{
    if (samples_.empty())
        return;
    std::vector<int64_t> all, near;
    long worstFrame = 0, worstNearFrame = 0;
    int64_t worst = -1, worstNear = -1;
    std::size_t overOne = 0, overTwo = 0, nearOverTwo = 0;
    std::string slowest;   // the first frames over 33 ms, by number
    constexpr std::size_t kSlowListed = 8;
    auto change = changes_.begin();
    for (const Sample& s : samples_) {
        const double ms = double(s.wallNanoseconds) / 1e6;
        all.push_back(s.wallNanoseconds);
        overOne += ms > kOneFrameMs;
        overTwo += ms > kTwoFramesMs;
        // overTwo already counts this frame, so the first eight slow frames are listed; a ninth
        // makes the line end in "...".
        if (ms > kTwoFramesMs && overTwo <= kSlowListed)
            slowest += (slowest.empty() ? "" : " ") + std::to_string(s.frame);
        if (s.wallNanoseconds > worst) {
            worst = s.wallNanoseconds;
            worstFrame = s.frame;
        }
        // Both lists rise by frame, so one pass is enough. A change at frame 100 covers frames 70
        // to 130 and is passed over at 131; if the next is at 120, frame 131 still counts as near,
        // through that one.
        while (change != changes_.end() && *change + kNearChange < s.frame)
            ++change;
        if (change != changes_.end() && *change - kNearChange <= s.frame) {
            near.push_back(s.wallNanoseconds);
            nearOverTwo += ms > kTwoFramesMs;
            if (s.wallNanoseconds > worstNear) {
                worstNear = s.wallNanoseconds;
                worstNearFrame = s.frame;
            }
        }
    }
    std::sort(all.begin(), all.end());
    std::fprintf(out,
                 "bench %s wall: %zu frames; a frame median %.2f ms, p99 %.2f ms, max %.2f ms (frame %ld); "
                 "over 16.7 ms %zu, over 33 ms %zu%s%s%s; %zu scene changes",
                 scene_.c_str(), all.size(), quantileMs(all, 0.5), quantileMs(all, 0.99), double(worst) / 1e6, worstFrame,
                 overOne, overTwo, slowest.empty() ? "" : " (frames ", slowest.c_str(),
                 slowest.empty() ? "" : (overTwo > kSlowListed ? " ...)" : ")"), changes_.size());
    if (!near.empty())
        std::fprintf(out, ", within %ld frames of one max %.2f ms (frame %ld), over 33 ms %zu", kNearChange,
                     double(worstNear) / 1e6, worstNearFrame, nearOverTwo);
    std::fprintf(out, "\n");
}

void FrameBench::reportSteady(std::FILE* out) const
{
    // With the last input at frame 400, the steady frames start at 401; without input they start
    // at 61.
    const long from = std::max(lastInput_, kWarmUpFrames);
    std::vector<Sample> steady;
    for (const Sample& s : samples_)
        if (s.frame > from)
            steady.push_back(s);
    if (steady.empty()) {
        std::fprintf(out, "bench %s: no steady frame after frame %ld\n", scene_.c_str(), from);
        return;
    }
    std::vector<int64_t> cpu;
    uint64_t allocations = 0, framesAllocating = 0;
    double worstCallRatio = 0;
    std::size_t worstCalls = 0, worstTextures = 0;
    for (const Sample& s : steady) {
        cpu.push_back(s.cpuNanoseconds);
        allocations += s.allocations;
        framesAllocating += s.allocations > 0;
        // Frames that drew no texture are skipped, which also keeps the division from a zero
        // divisor.
        if (s.textures > 0 && double(s.drawCalls) / double(s.textures) > worstCallRatio) {
            worstCallRatio = double(s.drawCalls) / double(s.textures);
            worstCalls = s.drawCalls;
            worstTextures = s.textures;
        }
    }
    std::sort(cpu.begin(), cpu.end());
    const auto at = [&](double q) { return quantileMs(cpu, q); };
    const double frameMs = kOneFrameMs;
    std::fprintf(out,
                 "bench %s: %zu steady frames (%ld..%ld); CPU a frame median %.4f ms = %.2f %% of the frame, "
                 "p95 %.4f ms = %.2f %%, max %.4f ms; allocations %.2f a frame, in %llu frames",
                 scene_.c_str(), steady.size(), steady.front().frame, steady.back().frame, at(0.5),
                 100 * at(0.5) / frameMs, at(0.95), 100 * at(0.95) / frameMs, at(1.0),
                 double(allocations) / double(steady.size()), static_cast<unsigned long long>(framesAllocating));
    if (worstTextures > 0)
        std::fprintf(out, "; draw calls at worst %zu for %zu textures = %.2f a texture", worstCalls, worstTextures,
                     worstCallRatio);
    std::fprintf(out, "\n");
}

} // namespace hosts
