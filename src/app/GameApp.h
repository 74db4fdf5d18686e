// GameApp: the game as the engine's application. One exists for the life of the process.
#pragma once

#include "app/PicturesAhead.h"
#include "engine/core/Application.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

// A start straight into a level instead of the main menu, for play and tests.
struct LevelStart {
    int level = 0;          // 1-16; 0: start on the main menu
    int difficulty = -1;    // 0-2; -1: as saved
};

class GameApp : public engine::Application {
public:
    GameApp();
    explicit GameApp(const LevelStart& start);
    ~GameApp() override;

    bool launched() override;           // design area, frame interval, GameOpenInit, first scene
    void wentToBackground() override;   // stops the frame loop, pauses the tune
    void cameToForeground() override;   // restarts both
    void destroyed() override;          // shuts the audio down
    // Shift holds the scope view's breath button, Space its fire button: a finger on the middle of
    // the button's picture (its atlas frame once loaded, else the pack's usual size).
    std::vector<engine::KeyTouch> keyTouches() const override;
    // In a level the back key pauses (and resumes while paused); on the main menu it asks to quit.
    std::optional<engine::Point> backKeyTouch() const override;

    static int instancesCreated();      // GameApp objects made in this process
    static engine::Scene* firstScene(); // the scene the game starts with

private:
    LevelStart start_;
    PicturesAhead picturesAhead_;
};

// The application the hosts start.
std::unique_ptr<engine::Application> createGameApplication();
std::unique_ptr<engine::Application> createGameApplication(const LevelStart& start);
// Takes "--level N" and "--difficulty D" out of the command line into start; false with error
// for a level outside 1-16, a difficulty outside 0-2 or a difficulty without a level.
bool takeLevelStart(int& argc, char** argv, LevelStart& start, std::string& error);
// Ends the engine at the end of the current frame, and with it the game.
void exitApp();
