// DriverWarmUp: while SDL connects to the display and opens the window, a thread of its own loads
// the GL driver and has it build and draw with the renderer's shaders once, in an offscreen context.
// The driver's one-time work (loading, its shader compiler, its code generator) is then done when
// the window's context draws its first frame, which comes that much sooner. The offscreen context
// stays until the window's context exists, since the driver lets its compiler's tables go with the
// last context. Best effort: where no offscreen context can be made, the thread just ends.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace hosts {

class DriverWarmUp {
public:
    DriverWarmUp();
    ~DriverWarmUp();   // releases the context and waits for the thread
    DriverWarmUp(const DriverWarmUp&) = delete;
    DriverWarmUp& operator=(const DriverWarmUp&) = delete;

    // The window's context has drawn its first frame: the offscreen one may go.
    void release();

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool done_ = false;
    std::thread thread_;   // last, so that it starts once the rest is made
};

} // namespace hosts
