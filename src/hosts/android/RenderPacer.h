// RenderPacer: turns the calls of a display-paced render thread into engine frames at exactly 60
// a second of wall-clock time: a fixed step with an accumulator, a few catch-up frames at most
// after a stall (the rest of the time is dropped), none after a pause.
#pragma once

namespace hosts {

class RenderPacer {
public:
    static constexpr double kStepSeconds = 1.0 / 60.0;
    static constexpr int kMaxCatchUp = 4;

    // The number of frames due at now (seconds on a monotonic clock). The first call gives one.
    int due(double now);
    // Forgets the time passed up to now, as while the frame loop is stopped.
    void restart(double now);

private:
    bool started_ = false;
    double last_ = 0;
    double owed_ = 0;   // seconds not yet turned into frames
};

} // namespace hosts
