// GameOverLayer: the failure screen. The HUD adds it over the level scene when the level is lost
// and takes the three level layers off. A stamp drops in and shakes the screen; retry shows the
// briefing of the same level over the preparation screen, back fades to the preparation screen.
#pragma once

#include "battle/ResultShake.h"
#include "engine/scene/Layer.h"

namespace engine {
class Node;
}

class GameOverLayer : public engine::Layer {
public:
    static GameOverLayer* create();

    void zdkOver();                      // the stamp has landed: shake
    void onReat(engine::Node* sender);   // retry
    void onBack(engine::Node* sender);   // back to the preparation screen

    void update(float dt) override;

protected:
    friend struct engine::Factory;
    GameOverLayer();

private:
    ResultShake shake_;
};
