// GameSuccessLayer: the level-cleared screen. The battlefield adds it over the level scene when
// the level is won and takes the three level layers off. As it is built it writes the results:
// the next level unlocked, the stars of the difficulty (never fewer than before) and a gold
// reward by kills, then saves. Its stamp drops in and shakes the screen; next goes on to the map
// with the next level's briefing (not on the last level), back fades to the preparation screen.
#pragma once

#include "battle/ResultShake.h"
#include "engine/scene/Layer.h"

namespace engine {
class Menu;
class Node;
class Sprite;
}

class GameSuccessLayer : public engine::Layer {
public:
    // The screen for a level won with killCount kills.
    static GameSuccessLayer* create(int killCount);
    // The gold for a level won with killCount kills on difficulty, for the multiplier m in [3, 6).
    static int rewardFor(int killCount, int difficulty, float m);

    void onNext(engine::Node* sender);   // the map, with the next level's briefing
    void onBack(engine::Node* sender);   // back to the preparation screen
    void zdkOver();                      // the stamp has landed: shake

    int reward() const { return reward_; }
    void update(float dt) override;

protected:
    friend struct engine::Factory;
    explicit GameSuccessLayer(int killCount);
    ~GameSuccessLayer() override;

private:
    void buildButtons();
    void buildStars();
    void writeResults(int killCount);

    engine::Sprite* stamp_ = nullptr;   // children
    engine::Menu* menu_ = nullptr;
    int reward_ = 0;
    ResultShake shake_;
};
