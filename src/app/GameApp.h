// GameApp: the game as the engine's application. One exists for the life of the process.
#pragma once

#include "engine/core/Application.h"

#include <memory>
#include <vector>

namespace engine {
class Scene;
}

class GameApp : public engine::Application {
public:
    GameApp();
    ~GameApp() override;

    bool launched() override;           // design area, frame interval, GameOpenInit, first scene
    void wentToBackground() override;   // stops the frame loop, pauses the tune
    void cameToForeground() override;   // restarts both
    void destroyed() override;          // shuts the audio down
    // Shift holds the scope view's breath button, Space its fire button: a finger on the middle of
    // the button's picture (its atlas frame once loaded, else the pack's usual size).
    std::vector<engine::KeyTouch> keyTouches() const override;

    static int instancesCreated();      // GameApp objects made in this process
    static engine::Scene* firstScene(); // the scene the game starts with
};

// The application the hosts start.
std::unique_ptr<engine::Application> createGameApplication();
// Ends the engine at the end of the current frame, and with it the game.
void exitApp();
