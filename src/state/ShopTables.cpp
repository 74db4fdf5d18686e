/*
 * Constant price and card-position tables for the shops, with two lookups that index straight in
 * without a range check, so a caller must keep to the ranges the header gives.
 */
#include "state/ShopTables.h"

const std::array<ShopItemPrice, kShopSlotCount> shop_item_price {{
    {100, 100},    // gun 1
    {3000, 200},   // gun 2
    {5000, 400},   // gun 3
    {9999, 500},   // gun 4
    {2500, 0},     // equipment 1
    {9500, 0},     // equipment 2
    {600, 0},      // first-aid kit
}};

const std::array<engine::Point, kShopCardCount> shop_card_pos {{
    {270, 200}, {650, 200}, {270, 10}, {650, 10},
}};

int shopItemPrice(int slot)
{
    return shop_item_price[slot].price;
}

int ammunitionPrice(int gun)
{
    return shop_item_price[gun].ammunition;
}
