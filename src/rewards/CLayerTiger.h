// CLayerTiger: the slot machine, a modal layer the mission preparation screen puts over itself.
// Three machines take stakes of 100, 500 and 2000 gold; a spin runs 50 picture ticks of 0.04 s and
// awards, on the 51st, a prize drawn from that machine's weighted table: gold, first-aid kits or
// rounds for the gun in use, with the prize effect. Every stake and every prize is saved. Close
// slides the layer away and takes it off; a spin it interrupts keeps its stake and awards nothing.
// The machine pictures are frames of the preparation screen's atlas, loaded by the opener.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

#include <array>

namespace engine {
class Menu;
class MenuItem;
class Sprite;
}

class CLayerTiger : public engine::Layer {
public:
    static CLayerTiger* create();
    static CLayerTiger* LayerTiger() { return create(); }

    // The four buttons: a machine stakes and spins, close closes.
    void OnMenuButton(engine::Node* sender);
    void StartChange(int machine);
    void CloseOn();

    // The spin tick, every 0.04 s while a spin runs.
    void UpdataShow(float dt);
    // The end of the close: hidden and taken off.
    void CloseBG();

    // The prize of the last spin: its kind (0 gold, 1 first-aid kits, 2 rounds) and amount.
    void currentPrize(int& kind, int& amount) const;

protected:
    friend struct engine::Factory;
    CLayerTiger();
    ~CLayerTiger() override;

private:
    void build();
    void buildMachines();
    void buildButtons();
    void ChangePic(int machine, int state);
    void GetRandomItem();
    void ShowTrophy(bool award);
    void AddItem(int kind, int amount);

    int machine_ = 0;       // the machine of the last or running spin
    int ticks_ = 0;         // picture ticks of the running spin
    bool spinning_ = false;
    int prize_ = 0;         // index of the last prize in the machine's table
    std::array<engine::Ref<engine::Sprite>, 3> pictures_;
    std::array<engine::MenuItem*, 3> machineButtons_ {};   // items of buttons_
    engine::MenuItem* closeButton_ = nullptr;
    engine::Ref<engine::Menu> buttons_;
};
