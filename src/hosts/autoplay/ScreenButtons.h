// ScreenButtons: where the running screen shows the buttons a gamepad presses for the player: the
// screen's BACK button (B) and, in a level, the pause or resume button (Start); A touches the middle.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

#include <optional>

namespace hosts {

enum class ScreenButton { Back, Pause };

// The centre of the frontmost such button on screen, in design points, or nothing when the
// screen shows none.
std::optional<engine::Point> screenButton(engine::Node* scene, ScreenButton which);

// A gamepad's buttons that touch the screen: A its middle (a zoom in or out), B the BACK button,
// Start the level's pause button. Where the press touches, or nothing.
enum class PadButton { A, B, Start };
std::optional<engine::Point> padTouch(engine::Node* scene, PadButton which);

// The mouse's finger as a gamepad button holds it, as a click would: it goes down where the
// button touches while the mouse's finger is free, and comes up when the button is let go.
class PadFinger {
public:
    // Where the finger goes down for a press, or nothing (the mouse's finger is down, or the
    // screen has no such button).
    std::optional<engine::Point> press(engine::Node* scene, PadButton which, bool mouseFingerDown)
    {
        if (mouseFingerDown)
            return std::nullopt;
        const std::optional<engine::Point> at = padTouch(scene, which);
        if (at)
            touching_ = true;
        return at;
    }
    // Whether letting the button go lifts the finger it put down.
    bool release(bool mouseFingerDown)
    {
        if (!touching_ || !mouseFingerDown)
            return false;
        touching_ = false;
        return true;
    }
    void reset() { touching_ = false; }

private:
    bool touching_ = false;
};

} // namespace hosts
