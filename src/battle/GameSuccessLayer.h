// GameSuccessLayer: the level-cleared screen, added over the level scene by the battlefield when
// the level is won.
#pragma once

#include "engine/scene/Layer.h"

class GameSuccessLayer : public engine::Layer {
public:
    // The screen for a level won with killCount kills.
    static GameSuccessLayer* create(int killCount);
    const char* kindName() const override { return "GameSuccessLayer"; }

protected:
    friend struct engine::Factory;
    explicit GameSuccessLayer(int killCount);
    ~GameSuccessLayer() override;

private:
    int killCount_;
};
