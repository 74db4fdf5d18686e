// HeadlessHost: runs the application without a window, as fast as it can, on the simulated clock
// (floor(f · 1000 / 60) ms during host frame f), with scripted input, the audio recorder and the
// host-command log. Every test and demo runs on it. What the tear-down logs (the engine's end,
// the application's destroyed hook) carries the last frame that ran.
#pragma once

#include "hosts/common/AppFactory.h"
#include "hosts/common/HostOptions.h"
#include "hosts/common/Player.h"

#include "engine/core/Application.h"
#include "engine/render/Renderer.h"

#include <functional>
#include <memory>
#include <string>

namespace hosts {

class OffscreenRenderer;

class HeadlessHost {
public:
    explicit HeadlessHost(HostOptions options) : options_(std::move(options)) {}

    // Runs until --frames frames, the engine ends, the player is done, or (without --frames and
    // without a player) the script is over; returns the exit status: 0, 1 when a file cannot be
    // read or written, else the player's status. A player's events go through the script.
    int run(const AppFactory& makeApp, Player* player = nullptr);
    long frame() const { return frame_; }

    // The renderer: offscreen GL unless --no-gl. Null with the reason in error.
    std::unique_ptr<engine::Renderer> createRenderer(std::string& error);

private:
    HostOptions options_;
    long frame_ = 0;
    OffscreenRenderer* offscreen_ = nullptr;   // the GL renderer made, if any
};

} // namespace hosts
