// NodeRuntime: what nodes reach of the frame loop that runs them: the scheduler, the running
// actions, the touch routing and the number of the current frame. The engine provides it (and
// installs itself when it is made); nodes see nothing else of the engine.
#pragma once

namespace engine {

class ActionManager;
class Scheduler;
class TouchDispatcher;

class NodeRuntime {
public:
    static NodeRuntime& current();       // the one installed; stops the program when none is
    static NodeRuntime* installed();     // the one installed, or null before the engine is made

    virtual Scheduler& scheduler() = 0;
    virtual ActionManager& actions() = 0;
    virtual TouchDispatcher& touches() = 0;
    virtual unsigned long frameNumber() const = 0;   // frames run so far; the current one inside a frame

protected:
    NodeRuntime() = default;
    ~NodeRuntime() = default;
    static void install(NodeRuntime* runtime);
};

} // namespace engine
