/*
 * Connects the host's life-cycle calls to the engine and the game's start-up. launched() sets the
 * engine up, starts the watchers and loads the game state, then runs the main menu, or a level
 * when the LevelStart given to the constructor names one. Going to the background and coming back
 * stop and restart the frame loop and the audio together. Keys are answered with points to touch,
 * which the screens work out, so a key acts through the button it stands for.
 */
#include "app/GameApp.h"

#include "app/GameOpenInit.h"
#include "app/NoticeLayer.h"
#include "app/PackNotices.h"
#include "state/GameState.h"
#include "app/Screens.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Scene.h"

#include <array>
#include <cstdlib>

namespace {

int gAppsCreated = 0;

// The scope view's buttons that a held key touches.
struct HeldButton {
    const char* key;
    const char* help;
    engine::Point (*centre)();
};
constexpr std::array<HeldButton, 2> kHeldButtons = {{
    {"Shift", "holds the scope view's breath button", screens::breathButtonCentre},
    {"Space", "holds the scope view's fire button", screens::fireButtonCentre},
}};

} // namespace

GameApp::GameApp()
{
    ++gAppsCreated;
}

// Delegates to the default constructor, so that an application made with a start is counted too,
// and only once.
GameApp::GameApp(const LevelStart& start) : GameApp()
{
    start_ = start;
}

GameApp::~GameApp() = default;

int GameApp::instancesCreated()
{
    return gAppsCreated;
}

engine::Scene* GameApp::firstScene()
{
    return screens::mainMenuScene();
}

bool GameApp::launched()
{
    engine::Engine& engine = engine::Engine::shared();
    engine.setDesignResolution(engine::kDesignWidth, engine::kDesignHeight);   // exact fit: stretched to the surface
    engine.setFrameInterval(engine::Engine::kFrameSeconds);
    // Set before GameOpenInit() and the first scene, so that a pack file found unusable by either
    // is noticed.
    PackNotices::watch();
    GameOpenInit();
    NoticeLayer::watchSaves();
    // Must come before the first scene is built: an atlas added before the listener is set would
    // go unheard.
    picturesAhead_.start();
    if (start_.level > 0) {
        // Levels count from 1 in LevelStart and from 0 in the game state, so level 16 becomes
        // index 15. Both values are set after GameOpenInit(), which loads the saved data, and
        // before the level scene is made.
        GameLevel_Index = start_.level - 1;
        if (start_.difficulty >= 0)
            GameDifficulty = start_.difficulty;
        engine.runWithScene(screens::levelScene());
    } else {
        engine.runWithScene(firstScene());
    }
    return true;
}

void GameApp::wentToBackground()
{
    engine::Engine& engine = engine::Engine::shared();
    engine.stopAnimation();
    engine.audio().pause();
}

void GameApp::cameToForeground()
{
    engine::Engine& engine = engine::Engine::shared();
    engine.startAnimation();
    engine.audio().resume();
}

void GameApp::destroyed()
{
    // Takes the listener, which refers to this object's member, out of the shared frame cache and
    // lets the held pictures go.
    picturesAhead_.stop();
    engine::Engine::shared().audio().end();
}

std::vector<engine::KeyTouch> GameApp::keyTouches() const
{
    std::vector<engine::KeyTouch> keys;
    for (const HeldButton& button : kHeldButtons)
        keys.push_back({button.key, button.help, button.centre});
    return keys;
}

std::optional<engine::Point> GameApp::backKeyTouch() const
{
    if (std::optional<engine::Point> level = screens::levelBackTouch())
        return level;
    return screens::menuBackTouch();
}

std::unique_ptr<engine::Application> createGameApplication()
{
    return std::make_unique<GameApp>();
}

std::unique_ptr<engine::Application> createGameApplication(const LevelStart& start)
{
    return std::make_unique<GameApp>(start);
}

bool takeLevelStart(int& argc, char** argv, LevelStart& start, std::string& error)
{
    const auto number = [](const char* text, int lo, int hi, int& out) {
        char* end = nullptr;
        const long v = std::strtol(text, &end, 10);
        // Refuses text without digits, trailing characters ("3x" stops at the x) and values out of
        // range. A number too big for long comes back as long's limit, so the range test catches
        // it too.
        if (end == text || *end != '\0' || v < lo || v > hi)
            return false;
        out = static_cast<int>(v);
        return true;
    };
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--level" || arg == "--difficulty") {
            const bool level = arg == "--level";
            if (i + 1 >= argc || !number(argv[i + 1], level ? 1 : 0, level ? kLevelCount : 2,
                                         level ? start.level : start.difficulty)) {
                error = level ? "--level needs a level from 1 to 16" : "--difficulty needs 0 (easy), 1 or 2 (hard)";
                return false;
            }
            ++i;
            continue;
        }
        // Keeps what is not ours by closing the gaps in place: "game --level 3 x" leaves "game x"
        // with argc 2. kept never passes i, so no unread argument is overwritten.
        argv[kept++] = argv[i];
    }
    argc = kept;
    // Tested after the loop, so the two options may come in either order.
    if (start.difficulty >= 0 && start.level == 0) {
        error = "--difficulty needs --level";
        return false;
    }
    return true;
}

void exitApp()
{
    engine::Engine::shared().end();
}
