/*
 * Gives a node the design size and registers it for tilt readings while it is running with the
 * accelerometer enabled.
 */
#include "engine/scene/Layer.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/NodeRuntime.h"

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
    if (accelerometer_)
        NodeRuntime::current().touches().removeTiltHandler(this);
}

void Layer::setAccelerometerEnabled(bool enabled)
{
    if (enabled == accelerometer_)
        return;
    accelerometer_ = enabled;
    // Outside the running scene only the flag changes; onEnter registers the handler later.
    if (!isRunning())
        return;
    TouchDispatcher& dispatcher = NodeRuntime::current().touches();
    if (enabled)
        dispatcher.addTiltHandler(this);
    else
        dispatcher.removeTiltHandler(this);
}

void Layer::onEnter()
{
    Node::onEnter();
    if (accelerometer_)
        NodeRuntime::current().touches().addTiltHandler(this);
}

void Layer::onExit()
{
    // Removed whatever the flag says, and before the children leave.
    NodeRuntime::current().touches().removeTiltHandler(this);
    Node::onExit();
}

void Layer::accelerated(float, float, float) {}

} // namespace engine
