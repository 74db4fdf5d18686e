/*
 * Turns held keys, a pointer drag and a stick into one gravity reading a frame. The setters only
 * store the latest input; frame() ramps, sums and limits it, so it has to run once a frame for the
 * key tilt to grow at its set pace.
 */
#include "hosts/common/AimControl.h"

#include <algorithm>
#include <cmath>

namespace hosts {

namespace {

// Rescales what lies past the dead zone, so the output grows from 0 at its edge instead of
// jumping: 0.575 gives (0.575 - 0.15) / 0.85 = 0.5.
float deadZoned(float v)
{
    const float size = std::abs(v);
    if (size <= AimControl::kStickDeadZone)
        return 0;
    return std::copysign(std::min(1.0f, (size - AimControl::kStickDeadZone) / (1 - AimControl::kStickDeadZone)), v);
}

} // namespace

void AimControl::setKeys(int x, int y)
{
    keys_ = {std::clamp(x, -1, 1), std::clamp(y, -1, 1)};
}

void AimControl::dragBegan(engine::Point at)
{
    dragging_ = true;
    dragFrom_ = dragTo_ = at;
}

void AimControl::dragMoved(engine::Point at)
{
    if (dragging_)
        dragTo_ = at;
}

void AimControl::dragEnded()
{
    dragging_ = false;
}

void AimControl::setStick(float x, float y)
{
    stick_ = {deadZoned(x), deadZoned(y)};
}

void AimControl::releaseAll()
{
    keys_ = {0, 0};
    dragging_ = false;
    stick_ = {0, 0};
}

std::optional<std::array<float, 3>> AimControl::frame()
{
    constexpr float step = kKeyTiltG / kKeyRampFrames;
    for (std::size_t axis = 0; axis < 2; ++axis) {
        float& tilt = keyTilt_[axis];
        const int held = keys_[axis];
        if (held == 0 || (tilt != 0 && (tilt > 0) != (held > 0)))
            tilt = 0;   // released or turned round: the axis starts again from level
        tilt = std::clamp(tilt + static_cast<float>(held) * step, -kKeyTiltG, kKeyTiltG);
    }
    float x = keyTilt_[0] + stick_[0] * kStickTiltG;
    float y = keyTilt_[1] + stick_[1] * kStickTiltG;
    if (dragging_) {
        x += (dragTo_.x - dragFrom_.x) / kDragPointsPerG;
        y += (dragTo_.y - dragFrom_.y) / kDragPointsPerG;
    }
    const float length = std::hypot(x, y);
    // Both axes shrink by the same factor, which keeps the direction: (1.2, 0.9) has length 1.5
    // and becomes (0.8, 0.6).
    if (length > 1) {
        x /= length;
        y /= length;
    }
    if (x != 0 || y != 0) {
        // Each tilted frame refills the count, so kSettleFrames level readings follow the last
        // tilt before the readings stop.
        levelFramesLeft_ = kSettleFrames;
    } else if (levelFramesLeft_ > 0) {
        --levelFramesLeft_;
    } else {
        return std::nullopt;
    }
    return std::array<float, 3> {x, y, -std::sqrt(std::max(0.0f, 1 - x * x - y * y))};
}

} // namespace hosts
