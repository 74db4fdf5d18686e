#include "app/GameApp.h"

#include "app/GameOpenInit.h"
#include "app/Screens.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Scene.h"

namespace {
int gAppsCreated = 0;
}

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

std::unique_ptr<engine::Application> createGameApplication()
{
    return std::make_unique<GameApp>();
}

void exitApp()
{
    engine::Engine::shared().end();
}
