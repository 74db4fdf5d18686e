// LevelShopLayer: the gun shop. The four guns are bought with gold here and one of them is put in
// use (GameGun_Index). The preparation screen's gun shop button puts it in its place; the back
// button puts the preparation screen back. Built as a ShopLayer.
#pragma once

#include "campaign/ShopLayer.h"

class LevelShopLayer : public ShopLayer {
public:
    static LevelShopLayer* create();

protected:
    friend struct engine::Factory;
    LevelShopLayer();
    ~LevelShopLayer() override;
};
