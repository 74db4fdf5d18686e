// ScreenLayer: the battlefield, the bottom layer of the level scene. It shows the level's
// panorama, brings enemies on in waves at the panorama's spawn points, zooms into the scope view
// where the player touches (the fire control is shown on top while zoomed) and back, sways the
// zoomed view with the tilt, flashes red when the player is hit, plays the radio voices, and
// decides that the level is won: 61 frames after the last enemy has gone it adds the success
// screen and takes the three level layers off the scene.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

#include <array>
#include <vector>

namespace engine {
class ColorLayer;
}
class Enemy;

class ScreenLayer : public engine::Layer {
public:
    static ScreenLayer* create();
    // The most recently made battlefield, while it exists.
    static ScreenLayer* shareScreenLayers();

    // The enemies on the field, in the order they came on.
    const std::vector<engine::Ref<Enemy>>& getArrayForEnemy() const { return enemies_; }
    void creatNpcZL();                    // brings on one wave of up to five
    bool isGenerated(int point) const;    // a wave slot holds this spawn point
    void sayPeople(float dt);             // the radio voices, every 50 s
    void onScreen();                      // keeps the zoomed view over the panorama

    int npcLeft() const { return npcLeft_; }      // still to come on
    int npcAlive() const { return npcAlive_; }    // on the field, dying ones included
    // An enemy's death animation has ended: it leaves the field and the array.
    void enemyLeft(Enemy* enemy);

    // The red flash over the panorama.
    int flashOpacity() const;
    void raiseFlash();

    bool isZoomed() const;                // the scope view (fire control shown)
    void zoomOut();
    // Stops and restarts the battlefield and every enemy on it.
    void pauseBattle();
    void resumeBattle();

    void onEnterTransitionDidFinish() override;
    void touchesBegan(const std::vector<engine::Touch>& touches) override;
    void accelerated(float x, float y, float z) override;
    void update(float dt) override;

protected:
    friend struct engine::Factory;
    ScreenLayer();
    ~ScreenLayer() override;

private:
    void buildPanorama();
    void zoomIn(const engine::Point& touch);
    void countWaves();
    void winLevel();

    int npcLeft_ = 0;
    int npcAlive_ = 0;
    int waveTimer_ = 0;
    int sayCount_ = 0;
    std::array<int, 15> npcPoint_;
    std::vector<engine::Ref<Enemy>> enemies_;
    float swayX_ = 0;
    float swayY_ = 0;
    float tiltBase_ = 0;
    engine::ColorLayer* hurtLayer_ = nullptr;   // a child
};
