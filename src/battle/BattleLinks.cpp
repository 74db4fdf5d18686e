/*
 * Ends a battle and answers which level layers are still live. The three lookups put their Global
 * slots through one shared test, and endBattle() collects the layers it takes off through those
 * lookups, so a layer already gone is skipped.
 */
#include "battle/BattleLinks.h"

#include "battle/FireLayer.h"
#include "battle/GameLayer.h"
#include "battle/ScreenLayer.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"

namespace {
// A filled slot is not enough: a layer can have left the scene and still exist, held by a
// reference such as those in endBattle().
template <class T>
T* liveLayer(T* slot)
{
    return slot != nullptr && slot->isRunning() ? slot : nullptr;
}
}

ScreenLayer* liveScreenLayer() { return liveLayer(Global::instance()->screenLayer); }
FireLayer* liveFireLayer() { return liveLayer(Global::instance()->fireLayer); }
GameLayer* liveGameLayer() { return liveLayer(Global::instance()->gameLayer); }

void endBattle(engine::Node* result)
{
    engine::Engine& engine = engine::Engine::shared();
    engine.resume();
    if (engine::Scene* scene = engine.runningScene())
        scene->addChild(result);
    // Held until all three are off: the caller is one of them.
    const engine::Ref<ScreenLayer> screen = liveScreenLayer();
    const engine::Ref<FireLayer> fire = liveFireLayer();
    const engine::Ref<GameLayer> hud = liveGameLayer();
    if (screen)
        screen->setTouchEnabled(false);
    for (engine::Node* layer : {static_cast<engine::Node*>(hud.get()), static_cast<engine::Node*>(fire.get()),
                                static_cast<engine::Node*>(screen.get())})
        if (layer != nullptr) {
            layer->unscheduleUpdate();
            layer->removeFromParent(true);
        }
}
