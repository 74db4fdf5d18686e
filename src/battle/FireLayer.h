// FireLayer: the scope view, over the battlefield while the player is zoomed in (the battlefield
// shows and hides it). It holds the breath and fire buttons the battlefield gives it on each zoom
// into the scope.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

class KillingLight;
class KillingLightS;

// The shot cycle: ready, the ejected shell in the air, the shell landed.
constexpr int kShotReady = 0;
constexpr int kShellFlying = 1;
constexpr int kShellLanded = 2;

class FireLayer : public engine::Layer {
public:
    static FireLayer* create();

    void bt_HuxiDonw();   // the breath button is pressed
    void bt_HuxiUp();     // the breath button is let go
    void bt_FireDown();   // the fire button is pressed

    bool isBreathHeld() const { return breathHeld_; }
    int shotState() const { return shotState_; }
    void setShotState(int state) { shotState_ = state; }

    // The scope view's buttons, at z within this layer; held until removeScopeButtons.
    void addScopeButtons(KillingLight* breath, KillingLightS* fire, int z);
    void removeScopeButtons();

    const char* kindName() const override { return "FireLayer"; }

protected:
    friend struct engine::Factory;
    FireLayer();
    ~FireLayer() override;

private:
    engine::Ref<KillingLight> breathButton_;
    engine::Ref<KillingLightS> fireButton_;
    bool breathHeld_ = false;
    int shotState_ = kShotReady;
};
