/*
 * Runs a shop whose slots, pictures, tags and rules come from a ShopKind, so different shops share
 * this code. build() has to come before any handler, since it makes the panels, cards and dialog
 * they use. A touched card goes through onBeat() to openDialog(), which leaves the slot in the
 * global Equt_ID. onYes() picks it up there, buys the item or puts it in use, saves, and has
 * onRelay() redraw the cards from shop_button_index.
 */
#include "campaign/ShopLayer.h"

#include "app/LanguageVariant.h"
#include "app/ScreenKit.h"
#include "campaign/Bounded.h"
#include "campaign/LevelLayer.h"
#include "engine/Engine.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "state/GameState.h"
#include "state/NumberLabel.h"
#include "state/SaveData.h"
#include "state/ShopTables.h"

#include <cstdio>
#include <string>

namespace {

const char* const kAtlas = "shopList.plist";
const char* const kBackground = "shop_bg_0.jpg";

// The panels and the cards slide in together.
constexpr double kSlideSeconds = 0.5;
constexpr float kTopPanelStartY = 540, kTopPanelY = 480;
constexpr float kBottomStartY = -430;

constexpr engine::Point kBackPosition {30, 25};
constexpr engine::Point kGoldPosition {460, 35};
constexpr float kGoldScale = 0.5f;
constexpr int kPanelLabelZ = 1;

// The card picture of each slot state: in use, bought, not bought (which carries its price).
const char* const kCardPictures[] {"shop_setyzb.png", "shop_setzb.png", "shop_setjs.png"};
constexpr engine::Point kCardPricePosition {70, 30};
constexpr float kCardPriceScale = 0.4f;

// The dialog: "buy_bg.png" to buy (price shown), "equl_bg.png" to put in use.
const char* const kBuyDialog = "buy_bg.png";
const char* const kUseDialog = "equl_bg.png";
constexpr float kDialogButtonY = 30;
constexpr float kDialogButtonInset = 25;
constexpr engine::Point kDialogPricePosition {85, 115};
constexpr float kDialogPriceScale = 0.5f;
constexpr int kDialogPriceZ = 1;
constexpr int kDialogPriceTag = 55;

// What the dialog is about, beside the price: "caption/shop_item_<slot>.png".
const char* const kItemPicture = "caption/shop_item_%d.png";
constexpr engine::Point kDialogItemCentre {280, 96};
constexpr int kDialogItemZ = 1;

// The callers anchor the text at its left edge, so a longer price grows to the right and its start
// stays put.
engine::BitmapLabel* priceText(int price, const engine::Point& anchor, const engine::Point& position, float scale)
{
    engine::BitmapLabel* label = engine::BitmapLabel::create(std::to_string(price), kLargeNumberFont);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setScale(scale);
    return label;
}

} // namespace

ShopLayer::ShopLayer(const ShopKind& kind) : kind_(kind)
{
    // Loaded before build(), which creates the panels and the dialog by frame name.
    engine::FrameCache::shared().addAtlas(localizedName(kAtlas));
}

void ShopLayer::build()
{
    engine::Sprite* background = engine::Sprite::create(kBackground);
    background->setAnchorPoint({0, 0});
    addChild(background);

    topPanel_ = engine::Sprite::createWithFrameName(kind_.topPanel);
    topPanel_->setAnchorPoint({0, 1});
    topPanel_->setPosition(0, kTopPanelStartY);
    topPanel_->runAction(engine::MoveTo::create(kSlideSeconds, {0, kTopPanelY}));
    addChild(topPanel_);

    engine::Sprite* bottomPanel = engine::Sprite::createWithFrameName(kind_.bottomPanel);
    bottomPanel->setAnchorPoint({0, 0});
    bottomPanel->setPosition(0, kBottomStartY);
    bottomPanel->runAction(engine::MoveTo::create(kSlideSeconds, {0, 0}));
    addChild(bottomPanel);

    engine::ImageButton* back =
        kit::button("shop_back.png", "shop_back.png", engine::MemberCall(this, &ShopLayer::onBack));
    back->setAnchorPoint({0, 0});
    back->setPosition(kBackPosition);
    engine::Menu* backMenu = engine::Menu::create();
    backMenu->addItem(back);
    // As a child of the top panel the back button slides in with it, and its position is counted
    // from the panel's corner.
    topPanel_->addChild(backMenu);

    // The cards start at the bottom panel's height and move for the same time, so the two look
    // like one piece.
    addCards(kBottomStartY);
    childByTag(kind_.cardMenuTag)->runAction(engine::MoveTo::create(kSlideSeconds, {0, 0}));

    dialog_ = engine::Sprite::createWithFrameName(kBuyDialog);
    dialog_->setPosition(engine::kDesignCentre);
    kit::addVeil(dialog_);
    addChild(dialog_, kind_.dialogZ);
    const float width = dialog_->contentSize().width;
    engine::ImageButton* no = kit::button("buy_no.png", "buy_no.png", engine::MemberCall(this, &ShopLayer::onNo));
    // The buttons sit evenly about the middle: in a dialog 400 wide, no is at 320 - 25 = 295 and
    // yes at 80 + 25 = 105.
    no->setPosition(width * 4 / 5 - kDialogButtonInset, kDialogButtonY);
    engine::ImageButton* yes = kit::button("buy_yes.png", "buy_yes.png", engine::MemberCall(this, &ShopLayer::onYes));
    yes->setPosition(width / 5 + kDialogButtonInset, kDialogButtonY);
    dialog_->addChild(engine::Menu::create({no, yes}));
    priceLabel_ = priceText(0, {0, 1}, kDialogPricePosition, kDialogPriceScale);
    dialog_->addChild(priceLabel_, kDialogPriceZ, kDialogPriceTag);
    // The dialog is built once and then shown or hidden; its visibility is also the record of
    // whether it is open.
    dialog_->setVisible(false);

    engine::BitmapLabel* gold = priceText(GameMoney, {0, 1}, kGoldPosition, kGoldScale);
    topPanel_->addChild(gold, kPanelLabelZ, kind_.goldTag);

    schedule(&ShopLayer::moneyTime, 1.0f);
}

void ShopLayer::addCards(float y)
{
    engine::Menu* cards = engine::Menu::create();
    for (int slot = kind_.firstSlot; slot < kind_.firstSlot + kind_.slotCount; ++slot) {
        const int state = shop_button_index[slot];
        // The slot state is the index into kCardPictures, so the state constants and the picture
        // order must change together.
        const char* picture = kCardPictures[state];
        engine::ImageButton* card = kit::button(picture, picture, engine::MemberCall(this, &ShopLayer::onBeat));
        card->setAnchorPoint({0, 0});
        // Card places are counted from the shop's first slot, states from slot 0: with firstSlot
        // 4, slot 5 uses shop_card_pos[1] but shop_button_index[5].
        card->setPosition(shop_card_pos[slot - kind_.firstSlot]);
        // onBeat() learns from this tag which card was touched.
        card->setTag(slot);
        if (state == kSlotNotBought)
            card->addChild(priceText(shopItemPrice(slot), {0, 0.5f}, kCardPricePosition, kCardPriceScale));
        cards->addItem(card, 0, slot);
    }
    cards->setPosition(0, y);
    addChild(cards, 0, kind_.cardMenuTag);
}

void ShopLayer::onRelay()
{
    closeDialog();
    // The cards are rebuilt rather than patched, because putting one item in use can change two
    // cards. The old menu goes first, so that the tag names just one menu.
    removeChildByTag(kind_.cardMenuTag, true);
    addCards(0);
}

void ShopLayer::openDialog(int slot, bool buying)
{
    // The slot has to be stored here, since the yes button carries no slot of its own.
    Equt_ID = slot;
    dialog_->setDisplayFrame(engine::FrameCache::shared().find(buying ? kBuyDialog : kUseDialog));
    dialog_->setVisible(true);
    priceLabel_->setVisible(buying);
    if (buying)
        priceLabel_->setString(std::to_string(shopItemPrice(slot)));
    showItem(slot);
}

void ShopLayer::showItem(int slot)
{
    // The picture of the previous dialog has to go, or the new one would lie over it.
    if (itemPicture_)
        itemPicture_->removeFromParent(true);
    char name[40];
    std::snprintf(name, sizeof name, kItemPicture, slot);
    itemPicture_ = engine::Sprite::create(localizedName(name));
    itemPicture_->setPosition(kDialogItemCentre);
    dialog_->addChild(itemPicture_, kDialogItemZ);
}

void ShopLayer::closeDialog() { dialog_->setVisible(false); }

bool ShopLayer::dialogOpen() const { return dialog_->isVisible(); }

void ShopLayer::onBeat(engine::Node* sender)
{
    const int slot = sender->tag();
    // Tested before the dialogOpen() check, so this card responds even while a dialog is up and
    // turns it into its own.
    if (slot == kind_.countSlot) {
        openDialog(slot, true);
        return;
    }
    // With a dialog open the other cards are ignored; otherwise Equt_ID could change between the
    // question and the yes. A card already in use opens nothing.
    if (dialogOpen())
        return;
    if (shop_button_index[slot] == kSlotNotBought)
        openDialog(slot, true);
    else if (shop_button_index[slot] == kSlotOwned)
        openDialog(slot, false);
}

void ShopLayer::onYes(engine::Node*)
{
    // This happens before the charge, so such a shop closes the dialog even when the gold is
    // short. Without the flag a failed purchase leaves it open, and a successful one closes it in
    // onRelay().
    if (kind_.yesClosesDialog)
        closeDialog();
    const int slot = Equt_ID;
    if (slot == kind_.countSlot) {
        if (!kit::spendGold(shopItemPrice(slot), this))
            return;
        addCount(GameHpNum, 1);
    } else if (shop_button_index[slot] == kSlotNotBought) {
        if (!kit::spendGold(shopItemPrice(slot), this))
            return;
        // Buying does not put the item in use; that takes another touch on the card and another
        // yes.
        shop_button_index[slot] = kSlotOwned;
    } else if (shop_button_index[slot] == kSlotOwned) {
        // The old item must be released before the new one is marked, or this loop would reset the
        // new one too. It covers the first wornSlots slots, which keeps at most one of them in
        // use.
        for (int other = kind_.firstSlot; other < kind_.firstSlot + kind_.wornSlots; ++other)
            if (shop_button_index[other] == kSlotInUse)
                shop_button_index[other] = kSlotOwned;
        shop_button_index[slot] = kSlotInUse;
        kind_.putInUse(slot);
    } else {
        // The item is already in use: nothing changed, so there is nothing to save or redraw.
        return;
    }
    saveData();
    onRelay();
}

void ShopLayer::onNo(engine::Node*) { closeDialog(); }

void ShopLayer::onBack(engine::Node*)
{
    if (engine::Scene* running = engine::Engine::shared().runningScene())
        running->addChild(LevelLayer::create());
    // Last, because the layer may be destroyed here.
    removeFromParent(true);
}

void ShopLayer::moneyTime(float)
{
    // The cast gives null when no child has the tag or it is not a label, and the update is then
    // skipped.
    if (auto* gold = dynamic_cast<engine::BitmapLabel*>(topPanel_->childByTag(kind_.goldTag)))
        gold->setString(std::to_string(GameMoney));
}
