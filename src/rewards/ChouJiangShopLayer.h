// ChouJiangShopLayer: the prize wheel's paid-spin dialog, put into the running scene (tag 1) when
// the spin button is pressed after today's free spin. Yes takes 200 gold and shows the tip after
// which the bought spin starts, or, with less gold, the not-enough-gold tip; no closes it. Either
// way it takes itself off; it reaches the wheel only through the wheel's Global slot.
#pragma once

#include "engine/scene/Layer.h"

class ChouJiangShopLayer : public engine::Layer {
public:
    static ChouJiangShopLayer* create();
    static constexpr int kTag = 1;   // its tag in the running scene

    // Buttons.
    void OnNext(engine::Node* sender);   // yes: buy a spin
    void OnBack(engine::Node* sender);   // no: back to the wheel

protected:
    friend struct engine::Factory;
    ChouJiangShopLayer() = default;

private:
    void build();
    void close();
};
