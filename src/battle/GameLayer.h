// GameLayer: the level HUD, the top layer of the level scene. It builds the level scene
// (battlefield, fire control, then itself) and keeps the player's health and the level's kills.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class GameLayer : public engine::Layer {
public:
    static GameLayer* create();
    // A new level scene for GameLevel_Index: battlefield, fire control and HUD, bottom to top.
    static engine::Scene* levelScene();

    float playerHealth() const { return playerHp_; }
    void hurtPlayer(float amount) { playerHp_ -= amount; }
    void heal(float amount);              // up to full health
    int killCount() const { return killCount_; }
    void addKill();                        // an enemy has left the field

    const char* kindName() const override { return "GameLayer"; }

protected:
    friend struct engine::Factory;
    GameLayer();
    ~GameLayer() override;

private:
    float playerHp_ = 1.0f;
    int killCount_ = 0;
};
