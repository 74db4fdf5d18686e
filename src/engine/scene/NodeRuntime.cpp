#include "engine/scene/NodeRuntime.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
NodeRuntime* gRuntime = nullptr;
}

NodeRuntime& NodeRuntime::current()
{
    if (!gRuntime) {
        // A node used with no engine made: a programming error, never a state to run on.
        std::fputs("engine: a node was used before the engine was made\n", stderr);
        std::abort();
    }
    return *gRuntime;
}

NodeRuntime* NodeRuntime::installed()
{
    return gRuntime;
}

void NodeRuntime::install(NodeRuntime* runtime)
{
    gRuntime = runtime;
}

} // namespace engine
