// Layer: a design-sized node that can take tilt, and the usual touch handler of a screen.
//
// Touches are the Node's: with touch enabled a layer is a multi-touch handler (the default: it
// gets the sets of touches that no targeted handler swallowed) or, with setTargeted(true), a
// targeted handler that sees one touch at a time, claims it by returning true from touchBegan
// and may swallow it. With the accelerometer enabled it gets every tilt reading while it is in
// the running scene.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();

    void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return accelerometer_; }
    // Tilt in g: x along design x, y along design y, z out of the screen.
    virtual void accelerated(float x, float y, float z);

    void onEnter() override;
    void onExit() override;

protected:
    friend struct Factory;
    Layer();
    ~Layer() override;

private:
    bool accelerometer_ = false;
};

} // namespace engine
