/*
 * Draws the result screens' background and moves a layer about its origin while shake frames
 * remain.
 */
#include "battle/ResultShake.h"

#include "battle/BattleLinks.h"
#include "state/LevelTable.h"
#include "state/RandomRange.h"

#include <cstdio>

namespace {
constexpr float kBackgroundScale = 0.8f;
}

void addResultBackground(engine::Layer* layer)
{
    char file[32];
    std::snprintf(file, sizeof file, "bg_%d.jpg", levelBackground(battleLevel()));
    engine::Sprite* background = engine::Sprite::create(file);
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    background->setScale(kBackgroundScale);
    layer->addChild(background);
}

void ResultShake::step(engine::Layer& layer)
{
    // From 20, nineteen steps shake and the twentieth lands on (0, 0). Later steps stay at 0 and
    // keep the layer there.
    if (--frames_ < 1)
        frames_ = 0;
    if (frames_ == 0)
        layer.setPosition(0, 0);
    else
        layer.setPosition(randomRange(-5, 5), randomRange(-5, 5));
}
