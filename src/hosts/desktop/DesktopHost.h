// DesktopHost: the game in a resizable SDL2 window with an OpenGL ES 2.0 context; the design area
// is stretched over the whole window. Frames run at exactly 60 per second of wall-clock time
// (engine::FramePacer), presented with vsync where the display offers it. Sound goes through SDL2_mixer.
//
// Input: the left mouse button is one finger (a touch screen's fingers are more); the keys the
// application binds (engine::KeyTouch: Shift, Space) keep a finger down on the design point it
// gives while they are held. The arrow keys or WASD, the right mouse button held and moved, and a
// gamepad's left stick tilt the device (hosts::AimControl). A gamepad's triggers hold the same
// fingers as Shift and Space; A touches the middle of the screen, B the screen's BACK button and
// Start the level's pause button. Esc or closing the window quits. Minimising the window sends the
// application to the background, restoring it brings it back.
#pragma once

#include "hosts/common/AppFactory.h"
#include "hosts/common/HostOptions.h"
#include "hosts/common/Player.h"

#include "engine/core/Application.h"

#include <string>

namespace hosts {

class DesktopHost {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 768;

    explicit DesktopHost(HostOptions options) : options_(std::move(options)) {}

    // Runs until the window closes, Esc, --frames frames or the engine ends. Returns 0, or 1 when
    // there is no display or GL context or a file cannot be read or written.
    // With a player (the bot), it plays in the window, a person watching; its events are recorded.
    int run(const AppFactory& makeApp, Player* player = nullptr);
    long frame() const { return frame_; }

    // The mouse and key bindings, the application's held keys among them, for --help.
    static std::string bindingsHelp(const engine::Application& app);

private:
    HostOptions options_;
    long frame_ = 0;
};

} // namespace hosts
