// Touch: one finger, by id, at a point in design space. Events come in phases; the touches that
// begin in one host event (in a script, the `down` lines of one frame) form one set.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    int id = 0;
    Point location;   // design points, origin bottom-left
};

} // namespace engine
