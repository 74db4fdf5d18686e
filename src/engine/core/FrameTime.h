// FrameTime: the engine's one rule of time. Time goes in whole frames of 1/60 s in every host.
// Something of d seconds (an action's duration, a timer's delay or interval, half a fade) happens
// on advance ceil(60 · d − 10⁻⁶): the tolerance keeps a duration meant as a whole number of frames
// from being pushed one frame late by the rounding of its decimal value.
#pragma once

namespace engine {

constexpr int kFramesPerSecond = 60;
constexpr double kFrameSeconds = 1.0 / kFramesPerSecond;
constexpr double kFrameTolerance = 1e-6;   // in frames

// The advance on which something of `seconds` happens; 0 for no time (or less).
unsigned long framesFor(double seconds);

// A timer's seconds to the nearest microsecond, and the advance on which it fires for the count-th
// time, counted in integers: a float interval's rounding (0.1f is slightly more than 0.1) would
// otherwise push its firings a frame late once enough of them add up.
long long toMicroseconds(double seconds);
unsigned long framesForMicroseconds(long long micros, unsigned long count);

// Whether `elapsed` seconds have reached a duration of `seconds` under the same rule; for whole
// frames (elapsed = k / 60) this is k >= framesFor(seconds).
constexpr bool hasElapsed(double elapsed, double seconds)
{
    return kFramesPerSecond * elapsed >= kFramesPerSecond * seconds - kFrameTolerance;
}

} // namespace engine
