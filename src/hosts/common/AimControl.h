// AimControl: the tilt that a host without an orientation sensor makes up from its keys, the
// mouse's right button and a gamepad's left stick, one reading a frame.
//
// A held tilt key tips the device on its axis, growing to kKeyTiltG over kKeyRampFrames (a quarter
// second), so that a tap nudges the scope; releasing it levels that axis at once. The right button
// is a virtual stick: the tilt follows the pointer's offset from where the button went down, one
// g per kDragPointsPerG design points, and the device lies level once it is released. The stick
// tilts up to kStickTiltG past a small dead zone. Their sum is kept within 1 g, the most tilt a
// sensor reads, and gravity keeps its length of 1 g with the screen facing up.
#pragma once

#include "engine/core/Geometry.h"

#include <array>
#include <optional>

namespace hosts {

class AimControl {
public:
    static constexpr float kKeyTiltG = 0.3f;
    static constexpr int kKeyRampFrames = 15;          // a quarter second at 60 frames a second
    static constexpr float kDragPointsPerG = 400;      // design points of drag for 1 g
    static constexpr float kStickTiltG = 0.5f;         // the stick pushed all the way
    static constexpr float kStickDeadZone = 0.15f;     // a resting stick's drift
    static constexpr int kSettleFrames = 2;            // level readings sent after the last tilt

    // The tilt keys held on each axis: -1, 0 or +1 (right / up positive).
    void setKeys(int x, int y);
    // The right button, in design points (y up).
    void dragBegan(engine::Point at);
    void dragMoved(engine::Point at);
    void dragEnded();
    bool dragging() const { return dragging_; }
    // The left stick, -1 .. 1 on each axis, right and up positive.
    void setStick(float x, float y);
    // Everything let go at once (the window lost the keyboard).
    void releaseAll();

    // Advances one frame: the reading to deliver (x, y, z in g), or nothing when the device has
    // lain level long enough that the game has seen it so.
    std::optional<std::array<float, 3>> frame();

private:
    std::array<int, 2> keys_ {0, 0};
    std::array<float, 2> keyTilt_ {0, 0};
    bool dragging_ = false;
    engine::Point dragFrom_;
    engine::Point dragTo_;
    std::array<float, 2> stick_ {0, 0};
    int levelFramesLeft_ = 0;
};

} // namespace hosts
