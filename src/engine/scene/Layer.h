// Layer: a design-sized node that can take touches and tilt.
//
// With touch enabled a layer is either a multi-touch handler (the default: it gets the sets of
// touches that no targeted handler swallowed) or, with setTargeted(true), a targeted handler that
// sees one touch at a time, claims it by returning true from touchBegan and may swallow it.
// Handlers are asked by priority (lower first) and, among equals, front to back.
#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

class Layer : public Node {
public:
    static Layer* create();

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTargeted(bool targeted, int priority = 0, bool swallows = true);
    bool isTargeted() const { return targeted_; }
    int touchPriority() const { return priority_; }
    bool swallowsTouches() const { return swallows_; }
    void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return accelerometer_; }

    // Targeted handlers.
    virtual bool touchBegan(const Touch& touch);
    virtual void touchMoved(const Touch& touch);
    virtual void touchEnded(const Touch& touch);
    virtual void touchCancelled(const Touch& touch);
    // Multi-touch handlers.
    virtual void touchesBegan(const std::vector<Touch>& touches);
    virtual void touchesMoved(const std::vector<Touch>& touches);
    virtual void touchesEnded(const std::vector<Touch>& touches);
    virtual void touchesCancelled(const std::vector<Touch>& touches);
    // Tilt in g: x along design x, y along design y, z out of the screen.
    virtual void accelerated(float x, float y, float z);

    void onEnter() override;
    void onExit() override;
    const char* kindName() const override { return "Layer"; }

protected:
    friend struct Factory;
    Layer();
    ~Layer() override;
    void updateRegistration();

private:
    bool touchEnabled_ = false;
    bool targeted_ = false;
    int priority_ = 0;
    bool swallows_ = true;
    bool accelerometer_ = false;
};

} // namespace engine
