/*
 * Makes autoreleased root nodes whose content box covers the design size.
 */
#include "engine/scene/Scene.h"

namespace engine {

Scene* Scene::create()
{
    return makeAutoreleased<Scene>();
}

Scene::Scene()
{
    setContentSize({kDesignWidth, kDesignHeight});
}

} // namespace engine
