// LevelLayer: mission preparation, the hub between levels. It shows the current gun with its
// condition and rounds, the equipment worn, the first-aid kits, the shooting record, the medals and
// the gold; rounds and repairs are bought here. One gets here as a scene of its own (the main menu,
// the HUD's back button, the result screens) or as a layer put back by the shops and the map. It
// leads to the level map, the gun shop and the equipment shop (each replaces this layer), the slot
// machine (over this layer) and back to the main menu. Building it brings the daily tasks up to
// today's date.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
class Sprite;
}

class LevelLayer : public engine::Layer {
public:
    static LevelLayer* create();
    static engine::Scene* scene();   // a new scene holding a new LevelLayer

    // Buttons, in the order of the screen's handlers.
    void onBuyZD(engine::Node* sender);   // 50 rounds for the current gun
    void onGunXF(engine::Node* sender);   // repair the current gun
    void onZbXF(engine::Node* sender);    // repair the slot-4 equipment
    void onStart(engine::Node* sender);   // on to the level map
    void onNext();                         // takes this layer off (the failure screen's retry)
    void onShop(engine::Node* sender);    // the gun shop
    void onEqul(engine::Node* sender);    // the equipment shop
    void onHp(engine::Node* sender);      // the first-aid kit button: only its click
    void onBack(engine::Node* sender);    // back to the main menu
    void onTiger(engine::Node* sender);   // the slot machine over this layer

    // Every 1.0 s: the gold label shows GameMoney.
    void moneyTime(float dt);

protected:
    friend struct engine::Factory;
    LevelLayer();
    ~LevelLayer() override;

private:
    void build();
    void addPicture(const char* frame, float x, float y);
    engine::Sprite* addBar(const char* frameName, const char* fillFile, float x, float y, float width, float height);
    void addButtons();
    void addMedals();
    void replaceWith(engine::Node* layer);

    engine::Sprite* gunBar_ = nullptr;         // the gun's condition, cut from its texture
    engine::Sprite* equipmentBar_ = nullptr;   // the slot-4 equipment's condition
};
