// The equipment shop, reached from the preparation screen by touch, on the real pack.
#include "ShopFixture.h"

#include "app/Screens.h"
#include "state/GameState.h"
#include "state/ShopTables.h"

#include <climits>
#include <functional>
#include <string>

namespace {

// Where the preparation screen has its button to the equipment shop; openShop passes it to
// openFrom to enter the way a player does.
const engine::Point kPreparationEquipmentShop {85, 398};
constexpr int kGoldTag = 307;

// The card of slot 4, 5 or 6.
engine::Point cardCorner(int slot) { return shop_card_pos[slot - kFirstEquipmentSlot]; }
// The offset leads from a card's bottom-left corner to a point well inside it, so a moved card
// table moves the touches too.
engine::Point cardCentre(int slot) { return cardCorner(slot) + engine::Point {60, 28}; }

// The tests set up gold and slot states, open the shop by touch, tap a card and answer its dialog.
// Results are read back from the card pictures, the game state and the store.
class LevelEqulLayerTest : public campaign_test::ShopFixture {
protected:
    void openShop(const std::function<void()>& setup = [] {}) { openFrom(kPreparationEquipmentShop, setup); }

    std::vector<std::string> cards() const
    {
        // The fourth position holds no card in this shop and is expected to read as an empty
        // string.
        return {cardAt(cardCorner(4)), cardAt(cardCorner(5)), cardAt(cardCorner(6)), cardAt(shop_card_pos[3])};
    }

    // The states of slots 4 to 6 in one value, so that a change to a neighbouring slot also fails
    // the comparison.
    std::array<int, 3> slots() const { return {shop_button_index[4], shop_button_index[5], shop_button_index[6]}; }
};

using Cards = std::vector<std::string>;
using Slots = std::array<int, 3>;

TEST_F(LevelEqulLayerTest, ThreeCardsAndTheKitAlwaysForSale)
{
    for (const char* language : {"en", "zh"}) {
        SCOPED_TRACE(language);
        restart();
        setLanguage(language);
        // Slot 4 and GameEqul_Index are set together because they describe the same fact: the
        // first piece is being worn. Its card then carries no price.
        openShop([] { shop_button_index[4] = kSlotInUse; GameEqul_Index = 1; });
        EXPECT_EQ(cards(), (Cards {"shop_setyzb.png", "shop_setjs.png 9500", "shop_setjs.png 600", ""}));
        EXPECT_EQ(label(kGoldTag, findShowing("euql_bg_up.png")), "40000");
        tap(cardCentre(6));
        EXPECT_EQ(dialog(), "buy 600");
        advance(1);
        expectNoMissingFiles();
    }
}

TEST_F(LevelEqulLayerTest, KitsAreBoughtOneAtATimeForExactlyTheirPrice)
{
    // Enough for one kit but not two: 1000 - 600 leaves 400.
    openShop([] { GameMoney = 1000; });
    tap(cardCentre(6));
    tap(kYes);
    EXPECT_EQ(GameMoney, 400);
    EXPECT_EQ(GameHpNum, 1);
    EXPECT_EQ(dialog(), "closed");
    EXPECT_EQ(cardAt(cardCorner(6)), "shop_setjs.png 600") << "the kit stays for sale";
    EXPECT_TRUE(storeHas("int GameHpNum 1")) << storeText();
    EXPECT_TRUE(storeHas("int GameMoney 400"));
    // The second is 200 gold short: the tip shows and the dialog closes.
    tap(cardCentre(6));
    tap(kYes);
    EXPECT_EQ(GameMoney, 400);
    EXPECT_EQ(GameHpNum, 1);
    EXPECT_EQ(dialog(), "closed");
    EXPECT_EQ(childrenAtZ(topLayer(), kNoGoldZ), 1);
}

TEST_F(LevelEqulLayerTest, PurchasesAtTheBoundaryOfTheGold)
{
    struct Case {
        int slot, gold;
        bool bought;
    };
    // Each item is tried with exactly its price and with one gold less. The amounts are written
    // out rather than taken from shopItemPrice, so a changed price fails a row.
    const Case cases[] {{6, 600, true}, {6, 599, false}, {4, 2500, true}, {4, 2499, false}, {5, 9500, true}, {5, 9499, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << ", gold " << c.gold);
        restart();
        openShop([&] { GameMoney = c.gold; });
        tap(cardCentre(c.slot));
        tap(kYes);
        EXPECT_EQ(GameMoney, c.bought ? c.gold - shopItemPrice(c.slot) : c.gold);
        EXPECT_EQ(dialog(), "closed") << "yes always closes this dialog";
        EXPECT_EQ(childrenAtZ(topLayer(), kNoGoldZ), c.bought ? 0 : 1);
        // Slot 6 stays not bought even after a purchase, because kits are counted in GameHpNum and
        // can be bought again.
        const Slots expected {c.slot == 4 && c.bought ? kSlotOwned : kSlotNotBought,
                              c.slot == 5 && c.bought ? kSlotOwned : kSlotNotBought, kSlotNotBought};
        EXPECT_EQ(slots(), expected);
        EXPECT_EQ(GameHpNum, c.slot == 6 && c.bought ? 1 : 0);
        EXPECT_EQ(GameEqul_Index, 0) << "buying wears nothing";
    }
}

TEST_F(LevelEqulLayerTest, TheKitCardTakesOverAnOpenDialog)
{
    openShop([] { shop_button_index[4] = kSlotOwned; });
    tap(cardCentre(4));
    EXPECT_EQ(dialog(), "use");
    EXPECT_EQ(dialogItem(), 4) << "the dialog shows what it is about";
    tap(cardCentre(6));
    EXPECT_EQ(dialog(), "buy 600");
    EXPECT_EQ(dialogItem(), 6);
    EXPECT_EQ(Equt_ID, 6);
    // The slot-4 card lies under the dialog: its touch only clicks.
    tap(cardCentre(4));
    EXPECT_EQ(dialog(), "buy 600");
    // The three clicks come from the slot-4 card, the kit card, and the slot-4 card again under
    // the dialog.
    EXPECT_EQ(effectsPlayed("button.mp3"), 3);
    tap(kYes);
    // Yes acts on the item the dialog was switched to: a kit is bought and slot 4 stays owned but
    // not worn.
    EXPECT_EQ(GameHpNum, 1);
    EXPECT_EQ(slots(), (Slots {kSlotOwned, kSlotNotBought, kSlotNotBought}));
}

TEST_F(LevelEqulLayerTest, WearingOnePieceTakesTheOtherOff)
{
    struct Case {
        Slots before;
        int worn;
        int slot;
        Slots after;
        int wornAfter;
    };
    // In the slot triples 0 is the piece worn, 1 a piece owned but off, and 2 one not bought. The
    // worn index is the slot minus 3, with 0 for nothing: wearing slot 5 over slot 4 turns {0, 1,
    // 2} into {1, 0, 2} and the index from 1 to 2. The last row starts with nothing worn, so no
    // other slot may change.
    const Case cases[] {
        {{0, 1, 2}, 1, 5, {1, 0, 2}, 2},
        {{1, 0, 2}, 2, 4, {0, 1, 2}, 1},
        {{1, 2, 2}, 0, 4, {0, 2, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wear slot " << c.slot);
        restart();
        openShop([&] {
            for (int i = 0; i < 3; ++i)
                shop_button_index[4 + i] = c.before[i];
            GameEqul_Index = c.worn;
        });
        tap(cardCentre(c.slot));
        EXPECT_EQ(dialog(), "use");
        tap(kYes);
        EXPECT_EQ(slots(), c.after);
        EXPECT_EQ(GameEqul_Index, c.wornAfter);
        EXPECT_TRUE(storeHas("int GameEqul_Index " + std::to_string(c.wornAfter))) << storeText();
    }
}

TEST_F(LevelEqulLayerTest, KitCountStopsAtItsLargestValue)
{
    // One more kit would pass the limit, so the count has to stay where it is instead of growing
    // or wrapping round.
    openShop([] { GameHpNum = kMaxCount; });
    tap(cardCentre(6));
    tap(kYes);
    EXPECT_EQ(GameHpNum, kMaxCount);
}

TEST_F(LevelEqulLayerTest, BackShowsTheNewEquipmentOnThePreparationScreen)
{
    // Slot 5 gives worn index 2, which the preparation screen shows as zb_2.png and ren2.png.
    openShop([] { shop_button_index[5] = kSlotOwned; });
    tap(cardCentre(5));
    tap(kYes);
    tap(kBack);
    advance(1);
    EXPECT_TRUE(shows("zb_2.png"));
    EXPECT_TRUE(shows("ren2.png"));
    EXPECT_FALSE(shows("euql_bg_up.png"));
    // The shop has been replaced by the preparation screen, not left beneath it.
    EXPECT_EQ(running()->children().size(), 1u);
}

} // namespace
