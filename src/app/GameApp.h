// GameApp: the game as the engine's application.
#pragma once

#include "engine/core/Application.h"

class GameApp : public engine::Application {
public:
    bool launched() override;
    void wentToBackground() override;
    void cameToForeground() override;
    void destroyed() override;
};
