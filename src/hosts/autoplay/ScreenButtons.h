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

} // namespace hosts
