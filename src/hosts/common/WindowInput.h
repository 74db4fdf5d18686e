// How the hosts with a mouse and a keyboard (the desktop window, the browser) turn them into
// fingers and tilt.
#pragma once

namespace hosts {

constexpr int kMouseTouch = 0;   // the mouse's finger; held keys' fingers come next, then a touch screen's

} // namespace hosts
