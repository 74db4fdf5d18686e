// SPX_Action: a named sequence of frames with per-step delays.
#pragma once

#include "engine/core/Geometry.h"

#include <array>
#include <cstdint>
#include <vector>

struct SPX_SequenceItem {
    int16_t frameIndex = 0;   // into the data's frames
    int delay = 0;            // milliseconds; 0 when the file carries no delays
};

using SPX_FrameSequence = std::vector<SPX_SequenceItem>;   // in playing order

struct SPX_Action {
    static constexpr int kMaxNameLength = 127;

    std::array<char, kMaxNameLength + 1> name {};   // NUL-terminated
    engine::Rect bounds;                            // kept, not read by playback
    SPX_FrameSequence sequence;
};
