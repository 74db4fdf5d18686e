#include "app/GameApp.h"

#include "app/GameOpenInit.h"
#include "app/Screens.h"
#include "battle/KillingLight.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Scene.h"

#include <array>

namespace {

int gAppsCreated = 0;

// The scope view's buttons that a held key touches, with their lower-left corners at these design
// points and the picture size of the generated pack when no atlas tells another.
struct HeldButton {
    const char* key;
    const char* help;
    const char* frame;
    engine::Point corner;
    engine::Size usualSize;
};
constexpr std::array<HeldButton, 2> kHeldButtons = {{
    {"Shift", "holds the scope view's breath button", kBreathFrame, kBreathButtonPlace, {120, 120}},
    {"Space", "holds the scope view's fire button", kFireFrame, kFireButtonPlace, {152, 152}},
}};

engine::Point buttonCentre(const HeldButton& button)
{
    engine::Size size = button.usualSize;
    if (const engine::SpriteFrame* frame = engine::FrameCache::shared().find(button.frame))
        size = frame->rect().size;
    return {button.corner.x + size.width / 2, button.corner.y + size.height / 2};
}

} // namespace

GameApp::GameApp()
{
    ++gAppsCreated;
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
    GameOpenInit();
    engine.runWithScene(firstScene());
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
    engine::Engine::shared().audio().end();
}

std::vector<engine::KeyTouch> GameApp::keyTouches() const
{
    std::vector<engine::KeyTouch> keys;
    for (const HeldButton& button : kHeldButtons)
        keys.push_back({button.key, button.help, [&button] { return buttonCentre(button); }});
    return keys;
}

std::unique_ptr<engine::Application> createGameApplication()
{
    return std::make_unique<GameApp>();
}

void exitApp()
{
    engine::Engine::shared().end();
}
