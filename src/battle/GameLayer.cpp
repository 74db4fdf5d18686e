#include "battle/GameLayer.h"

#include "app/Screens.h"
#include "battle/FireLayer.h"
#include "battle/ScreenLayer.h"
#include "engine/scene/Scene.h"
#include "state/Global.h"

#include <algorithm>

namespace {
constexpr float kFullHealth = 1.0f;
}

GameLayer* GameLayer::create()
{
    return engine::makeAutoreleased<GameLayer>();
}

engine::Scene* GameLayer::levelScene()
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(ScreenLayer::create());
    scene->addChild(FireLayer::create());
    scene->addChild(GameLayer::create());
    return scene;
}

GameLayer::GameLayer()
{
    Global::instance()->gameLayer = this;
}

GameLayer::~GameLayer()
{
    Global::release(Global::instance()->gameLayer, this);
}

void GameLayer::heal(float amount)
{
    playerHp_ = std::min(kFullHealth, playerHp_ + amount);
}

void GameLayer::addKill()
{
    ++killCount_;
}

engine::Scene* screens::levelScene()
{
    return GameLayer::levelScene();
}
