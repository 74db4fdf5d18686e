// ShopLayer: the shop screen that the gun shop (LevelShopLayer) and the equipment shop
// (LevelEqulLayer) both are; what differs between them is a ShopKind. Cards show each slot's
// state (not bought, with its price; bought; in use); pressing one opens the dialog that buys it or
// puts it in use, and a slot bought by count (the first-aid kit) always opens its buying dialog.
// The preparation screen puts a shop in its place; the shop's back button puts it back.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class BitmapLabel;
class Sprite;
}

// What makes one shop differ from the other.
struct ShopKind {
    const char* topPanel;        // frame of the panel holding the back button and the gold
    const char* bottomPanel;
    int firstSlot;               // the shop's slots: firstSlot .. firstSlot + slotCount - 1,
    int slotCount;               // the card of slot s at shop_card_pos[s - firstSlot]
    int wornSlots;               // the first wornSlots of them: one at most in use at a time
    int countSlot;               // a slot bought by count, or -1
    int cardMenuTag;
    int dialogZ;
    int goldTag;                 // the gold label's tag on the top panel
    bool yesClosesDialog;        // the dialog closes on yes, even when the gold is short
    void (*putInUse)(int slot);  // names slot as the one in use (GameGun_Index, GameEqul_Index)
};

class ShopLayer : public engine::Layer {
public:
    // Every 1.0 s: the gold label shows GameMoney.
    void moneyTime(float dt);
    // The dialog's buttons and the back button.
    void onYes(engine::Node* sender);
    void onNo(engine::Node* sender);
    void onBack(engine::Node* sender);
    // A card: its tag is its slot.
    void onBeat(engine::Node* sender);
    // Hides the dialog and rebuilds the cards from the slots' states.
    void onRelay();

protected:
    explicit ShopLayer(const ShopKind& kind);
    void build();

private:
    void addCards(float y);
    void openDialog(int slot, bool buying);
    void showItem(int slot);   // the slot's picture in the dialog
    void closeDialog();
    bool dialogOpen() const;

    const ShopKind& kind_;
    engine::Sprite* topPanel_ = nullptr;
    engine::Sprite* dialog_ = nullptr;
    engine::BitmapLabel* priceLabel_ = nullptr;
    engine::Sprite* itemPicture_ = nullptr;
};
