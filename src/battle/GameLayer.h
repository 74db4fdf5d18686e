// GameLayer: the level HUD, the top layer of the level scene, and the loss side of the level.
//
// Its factory builds the level scene: the battlefield, the fire control, then the HUD. It shows
// the player's health, the clock (shorter by difficulty), the kills, the current gun's rounds and
// the first-aid kits, with buttons to pause, use a kit and buy rounds. When the health or the
// clock runs out it stops the battle behind the revive panel: reviving costs 1500 gold and
// refills both; giving up, or lacking the gold, adds the failure screen and takes the three level
// layers off the scene. The pause panel leads back to the preparation screen.
#pragma once

#include "battle/BattleLinks.h"
#include "engine/scene/Layer.h"

#include <array>
#include <optional>

namespace engine {
class Menu;
class MenuItem;
class Node;
class Scene;
class Sprite;
}

class GameLayer : public engine::Layer {
public:
    static GameLayer* create();
    // A new level scene for GameLevel_Index: battlefield, fire control and HUD, bottom to top.
    static engine::Scene* levelScene();

    // Handlers, in the order of the buttons.
    void onPause(engine::Node* sender);
    void onHp(engine::Node* sender);
    void onAddZD(engine::Node* sender);
    void onPlay(engine::Node* sender);
    void onBack(engine::Node* sender);
    void onSim(engine::Node* sender);
    void onSimExit(engine::Node* sender);

    void simFuHuo();            // revive: the battle goes on with full health and clock
    void returnOver(float dt);  // the level is lost
    void PauseGame();           // halts the battle behind the revive panel
    void playGame();            // and lets it go on
    // The one switch of the battle (see BattleState): what each state stops, and lets go again.
    void setBattle(BattleState state);

    // Read and changed by the battlefield, the enemies and the fire control.
    float playerHealth() const { return playerHp_; }
    void hurtPlayer(float amount) { playerHp_ -= amount; }
    void heal(float amount);    // up to full health
    int killCount() const { return killCount_; }
    void addKill();             // an enemy has left the field
    void showRounds();          // the current gun's rounds changed
    bool isBattlePaused() const { return battlePaused_; }
    // Where a phone's back key touches: resume while the pause panel shows, else pause while the
    // battle goes on; nowhere while the revive panel shows.
    std::optional<engine::Point> backTouch() const;

    void update(float dt) override;
    void gameTime(float dt);    // the clock, every second

protected:
    friend struct engine::Factory;
    GameLayer();
    ~GameLayer() override;

private:
    void buildFrames();
    void buildLabels();
    void buildButtons();
    void buildPausePanel();
    void buildRevivePanel();
    void showHealth(float health);
    void placeKillTotal();

    float playerHp_ = 0;
    int killCount_ = 0;
    int timeLeft_ = 0;
    engine::Sprite* hpBar_ = nullptr;         // children
    engine::Menu* hudMenu_ = nullptr;
    engine::MenuItem* pauseButton_ = nullptr;
    engine::MenuItem* resumeButton_ = nullptr;
    engine::Node* pausePanel_ = nullptr;
    engine::Sprite* revivePanel_ = nullptr;
    std::array<engine::Sprite*, 2> reviveCauses_ {};   // health ran out, the clock ran out
    bool battlePaused_ = false;
};
