// DriverWarmUp: while SDL connects to the display and opens the window, a thread of its own loads
// the GL driver and has it build and draw with the renderer's shaders once, in an offscreen context
// that it then drops. The driver's one-time work (loading, its shader compiler, its code generator)
// is then done when the window's context draws its first frame, which comes that much sooner.
// Best effort: where no offscreen context can be made, the thread just ends.
#pragma once

#include <thread>

namespace hosts {

class DriverWarmUp {
public:
    DriverWarmUp();
    ~DriverWarmUp();   // waits for the thread
    DriverWarmUp(const DriverWarmUp&) = delete;
    DriverWarmUp& operator=(const DriverWarmUp&) = delete;

private:
    std::thread thread_;
};

} // namespace hosts
