#include "battle/FireLayer.h"

#include "battle/KillingLight.h"
#include "state/Global.h"

FireLayer* FireLayer::create()
{
    return engine::makeAutoreleased<FireLayer>();
}

FireLayer::FireLayer()
{
    Global::instance()->fireLayer = this;
    setVisible(false);
}

FireLayer::~FireLayer()
{
    Global::release(Global::instance()->fireLayer, this);
}

void FireLayer::bt_HuxiDonw()
{
    if (isVisible())
        breathHeld_ = true;
}

void FireLayer::bt_HuxiUp()
{
    breathHeld_ = false;
}

void FireLayer::bt_FireDown() {}

void FireLayer::addScopeButtons(KillingLight* breath, KillingLightS* fire, int z)
{
    removeScopeButtons();
    breathButton_ = breath;
    fireButton_ = fire;
    breath->setAnchorPoint({0, 0});
    breath->setPosition(kBreathButtonPlace);
    fire->setAnchorPoint({0, 0});
    fire->setPosition(kFireButtonPlace);
    addChild(breath, z);
    addChild(fire, z);
}

void FireLayer::removeScopeButtons()
{
    if (breathButton_)
        breathButton_->removeFromParent(true);
    if (fireButton_)
        fireButton_->removeFromParent(true);
    breathButton_.reset();
    fireButton_.reset();
}
