// Touch: one finger, by id, at a point in design space.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    int id = 0;
    Point location;   // design points, origin bottom-left
};

} // namespace engine
