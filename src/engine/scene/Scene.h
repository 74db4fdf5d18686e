// Scene: the root of what the engine runs. Anchor (0, 0), position (0, 0), design-sized. The engine
// holds the running scene and releases a replaced one at the drain of the frame it left in.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();

protected:
    friend struct Factory;
    Scene();
};

} // namespace engine
