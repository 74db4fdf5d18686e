// ShopTables: what the shop slots cost and where the shops put their cards. The preparation
// screen, both shops, the level HUD and the effects read them.
//
// Slots 0-3 are the four guns, 4 and 5 the two pieces of equipment, 6 the first-aid kit.
#pragma once

#include "engine/core/Geometry.h"
#include "state/GameState.h"

#include <array>
#include <cstdint>

constexpr int kFirstEquipmentSlot = 4;   // GameEqul_Index 1 is slot 4, 2 is slot 5
constexpr int kFirstAidSlot = 6;         // bought by count; its state never changes
constexpr int kShopCardCount = 4;

// Rounds one purchase of ammunition brings.
constexpr int kRoundsPerPurchase = 50;          // on the preparation screen
constexpr int kRoundsPerPurchaseInLevel = 20;   // inside a level

// A slot's price in gold and, for a gun, the gold paid for each purchase of ammunition (0 for
// the other slots).
struct ShopItemPrice {
    int32_t price;
    int32_t ammunition;
};

extern const std::array<ShopItemPrice, kShopSlotCount> shop_item_price;
// The four card positions of the shops (bottom-left corners): the gun shop puts gun i at entry i,
// the equipment shop slot s at entry s - 4.
extern const std::array<engine::Point, kShopCardCount> shop_card_pos;

int shopItemPrice(int slot);      // slot 0-6
int ammunitionPrice(int gun);     // gun 0-3
