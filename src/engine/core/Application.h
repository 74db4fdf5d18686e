// Application: the interface a game implements. The host creates it once; the engine calls its
// four hooks. A host with a keyboard also asks it which keys hold a finger on the screen, and a
// phone host where its back key touches.
#pragma once

#include "engine/core/Geometry.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A key that keeps one finger down on a design point while it is held (desktop hosts).
struct KeyTouch {
    std::string key;                // the key as hosts name it: "Shift" or "Space"
    std::string help;               // what holding it does, for the host's help
    std::function<Point()> point;   // where the finger goes; asked each time the key goes down
};

class Application {
public:
    virtual ~Application() = default;

    virtual bool launched() = 0;        // the engine is ready: set up and run the first scene
    virtual void wentToBackground() = 0;
    virtual void cameToForeground() = 0;
    virtual void destroyed() {}         // the engine has ended; called once, before deletion

    virtual std::vector<KeyTouch> keyTouches() const { return {}; }   // none unless the game has some
    // Where a phone's back key puts a finger (down and up) on the running screen; none by default.
    virtual std::optional<Point> backKeyTouch() const { return std::nullopt; }
};

} // namespace engine
