// Player: something that plays the game through the host's input, frame by frame, from what the
// running scene shows (the bot of src/hosts/autoplay). The host asks it before each frame and
// delivers, and records, its events like scripted input.
#pragma once

#include "hosts/common/InputScript.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace hosts {

class Player {
public:
    virtual ~Player() = default;
    // The events of frame `frame` (each carrying that frame), from the scene as it stands.
    virtual std::vector<ScriptEvent> decide(long frame, engine::Node* scene) = 0;
    virtual bool done() const = 0;        // the run is over: the host stops after this frame
    virtual int exitStatus() const = 0;   // the host's exit status when it is done
    // Asked after each drawn frame: a file for a screenshot of it, or nothing.
    virtual std::string screenshotName() { return {}; }
    // Asked after decide(): the coming frame's picture is wanted for a screenshot.
    virtual bool wantsPicture() const { return false; }
};

} // namespace hosts
