#include "engine/scene/Layer.h"

#include "engine/Engine.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

Layer* Layer::create()
{
    return makeAutoreleased<Layer>();
}

Layer::Layer()
{
    setContentSize({kDesignWidth, kDesignHeight});
}

Layer::~Layer()
{
    Engine::shared().touches().remove(this);
}

void Layer::setTouchEnabled(bool enabled)
{
    touchEnabled_ = enabled;
    updateRegistration();
}

void Layer::setTargeted(bool targeted, int priority, bool swallows)
{
    targeted_ = targeted;
    priority_ = priority;
    swallows_ = swallows;
    updateRegistration();
}

void Layer::setAccelerometerEnabled(bool enabled)
{
    accelerometer_ = enabled;
    updateRegistration();
}

void Layer::updateRegistration()
{
    TouchDispatcher& dispatcher = Engine::shared().touches();
    dispatcher.remove(this);
    if (!isRunning())
        return;
    if (touchEnabled_)
        dispatcher.addTouchHandler(this);
    if (accelerometer_)
        dispatcher.addTiltHandler(this);
}

void Layer::onEnter()
{
    Node::onEnter();
    updateRegistration();
}

void Layer::onExit()
{
    Engine::shared().touches().remove(this);
    Node::onExit();
}

bool Layer::touchBegan(const Touch&) { return false; }
void Layer::touchMoved(const Touch&) {}
void Layer::touchEnded(const Touch&) {}
void Layer::touchCancelled(const Touch&) {}
void Layer::touchesBegan(const std::vector<Touch>&) {}
void Layer::touchesMoved(const std::vector<Touch>&) {}
void Layer::touchesEnded(const std::vector<Touch>&) {}
void Layer::touchesCancelled(const std::vector<Touch>&) {}
void Layer::accelerated(float, float, float) {}

} // namespace engine
