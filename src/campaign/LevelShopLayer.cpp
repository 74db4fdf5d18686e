/*
 * Sets up the shared shop screen for guns: a constant table gives ShopLayer its slots, pictures
 * and tags, and useGun records the chosen slot as the current gun.
 */
#include "campaign/LevelShopLayer.h"

#include "state/GameState.h"
#include "state/Global.h"

namespace {

void useGun(int slot) { GameGun_Index = slot; }

// ShopLayer keeps a reference to this table, not a copy, so it must outlive the layer.
const ShopKind kGunShop {
    "gun_bg_up.png", "gun_bg_donw.png",
    0, kGunCount, kGunCount, -1,
    10, 10, 207,
    false,
    &useGun,
};

} // namespace

LevelShopLayer* LevelShopLayer::create()
{
    LevelShopLayer* layer = engine::makeAutoreleased<LevelShopLayer>();
    layer->build();
    return layer;
}

LevelShopLayer::LevelShopLayer() : ShopLayer(kGunShop) { Global::instance()->levelShopLayer = this; }

LevelShopLayer::~LevelShopLayer() { Global::release(Global::instance()->levelShopLayer, this); }
