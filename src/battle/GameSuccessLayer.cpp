#include "battle/GameSuccessLayer.h"

#include "state/Global.h"

GameSuccessLayer* GameSuccessLayer::create(int killCount)
{
    return engine::makeAutoreleased<GameSuccessLayer>(killCount);
}

GameSuccessLayer::GameSuccessLayer(int killCount) : killCount_(killCount)
{
    Global::instance()->gameSuccessLayer = this;
}

GameSuccessLayer::~GameSuccessLayer()
{
    Global::release(Global::instance()->gameSuccessLayer, this);
}
