/*
 * Hands a new scene to the engine with the shared fade time, so changes made through here fade
 * alike.
 */
#include "app/SceneChange.h"

#include "engine/Engine.h"

void screenCreatID(engine::Scene* scene)
{
    engine::Engine::shared().replaceScene(scene, kSceneFadeSeconds);
}
