// FireLayer: the scope view, over the battlefield while the player is zoomed in (the battlefield
// shows and hides it). It draws the current gun's crosshair, runs the breath gauge, the recoil
// shake, the five-round clip and its reload, the repair button, the kill series and the medals,
// and fires: a shot spends a round of the clip and of the gun, sends a tracer and an ejected
// shell, and damages every enemy zone under the crosshair. It holds the breath and fire buttons
// the battlefield gives it on each zoom into the scope.
//
// Holding the breath pauses the tune; the layer remembers that it did, and restarts the tune when
// the breath is let go, when the view zooms out with the breath held, and when it leaves.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Menu;
class Node;
class Sprite;
}
class KillingLight;
class KillingLightS;

// The shot cycle: ready, the ejected shell in the air, the shell landed.
constexpr int kShotReady = 0;
constexpr int kShellFlying = 1;
constexpr int kShellLanded = 2;

// Which counter a kill moved, for the medals.
enum class KillKind { None, Body, Head };

class FireLayer : public engine::Layer {
public:
    static FireLayer* create();

    void bt_HuxiDonw();             // the breath button is pressed
    void bt_HuxiUp();               // the breath button is let go
    void bt_FireDown();             // the fire button is pressed
    void setCJ(KillKind kill);      // the medal a kill may have earned
    void onXF(engine::Node* sender);   // the repair button

    bool isBreathHeld() const { return breathHeld_; }
    int shotState() const { return shotState_; }
    void setShotState(int state) { shotState_ = state; }
    engine::Menu* repairMenu() const { return repairMenu_; }

    // The scope view's buttons, at z within this layer; held until removeScopeButtons.
    void addScopeButtons(KillingLight* breath, KillingLightS* fire, int z);
    void removeScopeButtons();

    void onExit() override;
    void update(float dt) override;

protected:
    friend struct engine::Factory;
    FireLayer();
    ~FireLayer() override;

private:
    void buildScope();
    void buildBreathGauge();
    void buildRepairButton();
    void showScope(bool held);
    void stepRecoil();
    void stepBreath();
    void reloadClip();
    void spendRound();
    void sendTracer();
    bool hitEnemies(const engine::Point& aim);
    void bookKill(bool head);
    bool isFrozen() const;

    engine::Sprite* scopeSprite_ = nullptr;   // children
    engine::Sprite* breathBar_ = nullptr;
    engine::Menu* repairMenu_ = nullptr;
    engine::Ref<KillingLight> breathButton_;
    engine::Ref<KillingLightS> fireButton_;
    int recoilTimer_ = 0;
    float breathValue_ = 0;
    bool breathHeld_ = false;
    bool tunePaused_ = false;    // the breath hold paused the tune
    int clipRounds_ = 0;
    int shotState_ = kShotReady;
    int comboCount_ = 0;
    int comboTimer_ = 0;
};
