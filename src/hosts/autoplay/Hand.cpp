/*
 * Keeps a short queue of aiming errors and steers by its oldest entry, which is how the reaction
 * delay comes about. Both steering and levelling move the same tilt through one limiter, so
 * switching between them never makes it jump.
 */
#include "hosts/autoplay/Hand.h"

#include <algorithm>
#include <cmath>

namespace hosts {

void Hand::see(const engine::Point& error)
{
    history_.push_back(error);
    // With a lookDelay of 10, twelve errors stay and the front is eleven frames older than the
    // newest. Until the queue fills, the front remains the first error seen.
    while (history_.size() > static_cast<std::size_t>(skill_.lookDelay) + 2)
        history_.pop_front();
}

engine::Point Hand::seen() const
{
    return history_.empty() ? engine::Point {} : history_.front();
}

float Hand::seenSpeed() const
{
    if (history_.size() < 2)
        return 0;
    return std::hypot(history_[1].x - history_[0].x, history_[1].y - history_[0].y);
}

engine::Point Hand::limited(const engine::Point& wanted) const
{
    const auto toward = [this](float from, float to) {
        return from + std::clamp(to - from, -skill_.wristSpeed, skill_.wristSpeed);
    };
    // Reach bounds the goal and wristSpeed the step per call: with reach 0.5 and speed 0.02, a
    // wish of 0.9 moves a level hand to 0.02.
    return {toward(tilt_.x, std::clamp(wanted.x, -skill_.reach, skill_.reach)),
            toward(tilt_.y, std::clamp(wanted.y, -skill_.reach, skill_.reach))};
}

engine::Point Hand::steer()
{
    const engine::Point error = seen();
    tilt_ = limited({skill_.loopGain * error.x / skill_.believedSway, skill_.loopGain * error.y / skill_.believedSway});
    // Tremor: noise smoothed over a few frames, as the hand's own shake is.
    shake_ = {0.8f * shake_.x + chance_.normal(0, skill_.tremor), 0.8f * shake_.y + chance_.normal(0, skill_.tremor)};
    return {tilt_.x + shake_.x, tilt_.y + shake_.y};
}

engine::Point Hand::level()
{
    tilt_ = limited({0, 0});
    shake_ = {};
    return tilt_;
}

} // namespace hosts
