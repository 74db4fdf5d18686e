// KillingLight and KillingLightS: the two buttons of the scope view, the breath button at the
// lower-left and the fire button at the lower-right. Each is a picture from the game atlas that
// claims and swallows the touches beginning inside it and passes them to the fire control: the
// breath is held from the touch's start to its end (or its cancel), the fire button shoots when
// a touch starts. The battlefield makes a new pair on every zoom into the scope; the fire control
// holds them and takes them off on the way out.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

#include <string>

// The buttons' pictures, and where their lower-left corners sit on the screen.
constexpr const char* kBreathFrame = "huxi_0.png";
constexpr const char* kBreathHeldFrame = "huxi_1.png";
constexpr const char* kFireFrame = "hit_0.png";
constexpr const char* kFireSpentFrame = "hit_1.png";   // until the shell has landed
constexpr engine::Point kBreathButtonPlace {-5, -5};
constexpr engine::Point kFireButtonPlace {653, -5};

class ScopeButton : public engine::Sprite {
public:
    void showFrame(const std::string& frameName);   // an atlas frame
    bool isHeld() const { return heldTouch_ >= 0; }

    // From the button's touch handler.
    bool touchBegan(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;


protected:
    ScopeButton() = default;
    bool initWithFrame(const std::string& frameName);
    virtual void pressed() = 0;
    virtual void let() {}

private:
    int heldTouch_ = -1;
};

// Holds the breath while touched.
class KillingLight : public ScopeButton {
public:
    static KillingLight* create(const std::string& frameName) { return KillingLightWithBatchNode(frameName); }
    static KillingLight* KillingLightWithBatchNode(const std::string& frameName);

protected:
    friend struct engine::Factory;
    KillingLight() = default;
    void pressed() override;
    void let() override;
};

// Fires one shot when touched.
class KillingLightS : public ScopeButton {
public:
    static KillingLightS* create(const std::string& frameName) { return KillingLightWithBatchNode(frameName); }
    static KillingLightS* KillingLightWithBatchNode(const std::string& frameName);

protected:
    friend struct engine::Factory;
    KillingLightS() = default;
    void pressed() override;
};
