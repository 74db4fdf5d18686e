// FrameBench: the figures of `--bench`: main-thread CPU time of every engine frame, allocations in
// it, and the draw calls and textures of the GL renderer, summed up over the steady frames (the
// kSteadyFrames after the walk's end that come after its last input) as a ratio of the 1/60 s frame;
// and the wall time of every frame of the run, drawn to the end, with the frames near a scene
// change (kNearChange frames either side of the frame that changes it) picked out.
#pragma once

#include "engine/render/Renderer.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace hosts {

class FrameBench {
public:
    // Allocations so far in this process; the executable that counts them says how.
    using AllocationCounter = uint64_t (*)();
    static void countAllocationsWith(AllocationCounter counter);

    explicit FrameBench(std::string scene);

    static constexpr long kSteadyFrames = 300;   // measured after the walk's last step
    static constexpr long kNearChange = 30;      // half a second: the fade and the first frames after

    void inputAt(long frame) { lastInput_ = frame; }
    // True once kSteadyFrames frames have run since the walk ended at the first call.
    bool measured(long frame);
    void beforeFrame();
    // After the engine's frame; scene is the running scene after it.
    void afterFrame(long frame, const engine::Renderer& renderer, const void* scene);
    // Once the frame's drawing is done.
    void drawn();
    // One line of figures, or a note that no frame was steady.
    void report(std::FILE* out) const;

private:
    struct Sample {
        long frame;
        int64_t cpuNanoseconds;
        int64_t wallNanoseconds;
        uint64_t allocations;
        std::size_t drawCalls, textures;
    };
    void reportSteady(std::FILE* out) const;
    void reportWall(std::FILE* out) const;
    std::string scene_;
    long lastInput_ = 0;
    long walkEnded_ = -1;
    int64_t cpuStart_ = 0;
    int64_t wallStart_ = 0;
    const void* lastScene_ = nullptr;
    std::vector<long> changes_;   // frames in which the running scene changed
    uint64_t allocationsStart_ = 0;
    std::vector<Sample> samples_;
};

} // namespace hosts
