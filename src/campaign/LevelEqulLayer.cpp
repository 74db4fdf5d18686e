/*
 * Describes the equipment shop as one ShopKind row of pictures, slots and layout numbers, and
 * hands it to the ShopLayer base. The constructor enters the layer in its Global slot and the
 * destructor releases that slot.
 */
#include "campaign/LevelEqulLayer.h"

#include "state/GameState.h"
#include "state/Global.h"
#include "state/ShopTables.h"

namespace {

// Slot 4 is worn as GameEqul_Index 1, slot 5 as 2.
void wearEquipment(int slot) { GameEqul_Index = slot - kFirstEquipmentSlot + 1; }

const ShopKind kEquipmentShop {
    "euql_bg_up.png", "euql_bg_donw.png",
    kFirstEquipmentSlot, 3, 2, kFirstAidSlot,
    11, 50, 307,
    true,
    &wearEquipment,
};

} // namespace

LevelEqulLayer* LevelEqulLayer::create()
{
    LevelEqulLayer* layer = engine::makeAutoreleased<LevelEqulLayer>();
    layer->build();
    return layer;
}

LevelEqulLayer::LevelEqulLayer() : ShopLayer(kEquipmentShop) { Global::instance()->levelEqulLayer = this; }

LevelEqulLayer::~LevelEqulLayer() { Global::release(Global::instance()->levelEqulLayer, this); }
