// LevelEqulLayer: the equipment shop. The two pieces of equipment are bought here and one of them
// is worn (GameEqul_Index); first-aid kits are bought one at a time. The preparation screen's
// equipment button puts it in its place; the back button puts the preparation screen back. Built
// as a ShopLayer: the dialog closes on every yes, and the kit's card always opens its dialog.
#pragma once

#include "campaign/ShopLayer.h"

class LevelEqulLayer : public ShopLayer {
public:
    static LevelEqulLayer* create();

protected:
    friend struct engine::Factory;
    LevelEqulLayer();
    ~LevelEqulLayer() override;
};
