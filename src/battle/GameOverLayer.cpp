/*
 * Builds the failure screen from back to front, with the level's background, a shade, the falling
 * stamp and two buttons, then schedules the per-frame update. The stamp's action calls zdkOver
 * when it lands, which starts the shake that update steps. Both buttons lead to a new preparation
 * scene.
 */
#include "battle/GameOverLayer.h"

#include "app/SceneChange.h"
#include "app/Screens.h"
#include "engine/Engine.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"

namespace {

constexpr engine::Color4B kShadeColour {19, 30, 41, 120};
const char* const kStampFrame = "gameover.png";
constexpr engine::Point kStampPlace {400, 250};

constexpr ResultButton kBackButton {"pause_back.png", "pause_back_1.png", {250, 110}};
constexpr ResultButton kRetryButton {"o_fc.png", "o_fc_1.png", {550, 110}};

} // namespace

GameOverLayer* GameOverLayer::create()
{
    return engine::makeAutoreleased<GameOverLayer>();
}

GameOverLayer::GameOverLayer()
{
    addResultBackground(this);
    addChild(engine::ColorLayer::create(kShadeColour));
    dropStamp(this, kStampFrame, kStampPlace);
    engine::Menu* menu = engine::Menu::create();
    addResultButton(menu, this, kBackButton, &GameOverLayer::onBack);
    addResultButton(menu, this, kRetryButton, &GameOverLayer::onReat);
    menu->setPosition(0, 0);
    addChild(menu);
    scheduleUpdate();
}

void GameOverLayer::zdkOver()
{
    shake_.start();
}

void GameOverLayer::onReat(engine::Node*)
{
    // Replacing the scene or leaving the parent can drop the last reference to this layer, so keep
    // holds it until the handler returns.
    engine::Ref<GameOverLayer> keep(this);
    engine::Scene* scene = screens::preparationScene();
    engine::Engine::shared().replaceScene(scene);
    scene->addChild(screens::briefingLayer());
    screens::leavePreparation();
    removeFromParent(true);
}

void GameOverLayer::onBack(engine::Node*)
{
    screenCreatID(screens::preparationScene());
}

void GameOverLayer::update(float)
{
    shake_.step(*this);
}
