// Application: the interface a game implements. The host creates it once; the engine calls its
// four hooks.
#pragma once

namespace engine {

class Application {
public:
    virtual ~Application() = default;

    virtual bool launched() = 0;        // the engine is ready: set up and run the first scene
    virtual void wentToBackground() = 0;
    virtual void cameToForeground() = 0;
    virtual void destroyed() {}         // the engine has ended; called once, before deletion
};

} // namespace engine
