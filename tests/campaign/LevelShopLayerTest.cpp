// The gun shop, reached from the preparation screen by touch, on the real pack.
#include "ShopFixture.h"

#include "app/Screens.h"
#include "state/GameState.h"
#include "state/ShopTables.h"

#include "engine/Engine.h"
#include "engine/core/Settings.h"

#include <chrono>
#include <functional>
#include <thread>
#include <string>

namespace {

const engine::Point kPreparationGunShop {255, 455};
// Tag of the gold label among the children of the sprite that shows gun_bg_up.png; gold() looks
// the label up through that sprite.
constexpr int kGoldTag = 207;

// Adds 60 to x and 28 to y of the card's table position, so that a touch falls inside the card
// instead of on its corner.
engine::Point cardCentre(int gun) { return shop_card_pos[gun] + engine::Point {60, 28}; }

class LevelShopLayerTest : public campaign_test::ShopFixture {
protected:
    // openFrom clears the recorded audio once the shop has slid in, so the sound counts below
    // start at zero and leave out the tap that opened the shop.
    void openShop(const std::function<void()>& setup = [] {}) { openFrom(kPreparationGunShop, setup); }

    // Reads one text per entry of shop_card_pos, so the index in the result is the gun number. A
    // gun that is not bought reads as picture and price, the others as the picture alone.
    std::vector<std::string> cards() const
    {
        std::vector<std::string> out;
        for (const engine::Point& corner : shop_card_pos)
            out.push_back(cardAt(corner));
        return out;
    }

    std::string gold() const { return label(kGoldTag, findShowing("gun_bg_up.png")); }
};

using Cards = std::vector<std::string>;

TEST_F(LevelShopLayerTest, CardsShowEachGunsStateAndPrice)
{
    for (const char* language : {"en", "zh"}) {
        SCOPED_TRACE(language);
        restart();
        setLanguage(language);
        // In shop_button_index 0 is in use, 1 owned and 2 not bought. So gun 0 gets the owned
        // picture, gun 1 the in-use one, and guns 2 and 3 their prices. The last three entries
        // belong to no card here.
        openShop([] { shop_button_index = {1, 0, 2, 2, 2, 2, 2}; GameGun_Index = 1; });
        EXPECT_EQ(cards(), (Cards {"shop_setzb.png", "shop_setyzb.png", "shop_setjs.png 5000", "shop_setjs.png 9999"}));
        EXPECT_EQ(gold(), "40000");
        EXPECT_EQ(dialog(), "closed");
        tap(cardCentre(3));
        EXPECT_EQ(dialog(), "buy 9999");
        advance(1);
        tap(kNo);
        tap(cardCentre(0));
        EXPECT_EQ(dialog(), "use");
        advance(1);
        expectNoMissingFiles();
    }
}

TEST_F(LevelShopLayerTest, TheGunInUseOnlyClicks)
{
    openShop();
    // Gun 0 is the one in use in a fresh state, so there is nothing to buy or to put in use, and
    // the press gives its click without a dialog.
    tap(cardCentre(0));
    EXPECT_EQ(dialog(), "closed");
    EXPECT_EQ(effectsPlayed("button.mp3"), 1);
}

TEST_F(LevelShopLayerTest, AnOpenDialogKeepsItsGunWhenAnotherCardIsPressed)
{
    openShop();
    tap(cardCentre(1));
    EXPECT_EQ(dialog(), "buy 3000");
    EXPECT_EQ(dialogItem(), 1) << "the dialog shows the gun it buys beside the price";
    tap(cardCentre(2));
    EXPECT_EQ(dialog(), "buy 3000");
    EXPECT_EQ(dialogItem(), 1);
    // Equt_ID still names the first gun, and that is what Yes acts on. If the second press changed
    // it, the player would pay for a gun other than the one shown.
    EXPECT_EQ(Equt_ID, 1);
    // One click per card press: the second press is heard although it leaves the dialog alone.
    EXPECT_EQ(effectsPlayed("button.mp3"), 2);
    tap(kYes);
    EXPECT_EQ(shop_button_index[1], kSlotOwned);
    EXPECT_EQ(shop_button_index[2], kSlotNotBought);
}

TEST_F(LevelShopLayerTest, BuysAGunForExactlyItsPrice)
{
    struct Case {
        int gun, gold;
        bool bought;
    };
    // Guns 1 and 3 are tried at their price and one gold below it, which pins the comparison down:
    // 3000 buys and 2999 does not. Gun 2 costs 5000, so 40000 must leave 35000.
    const Case cases[] {{1, 3000, true}, {1, 2999, false}, {3, 9999, true}, {3, 9998, false}, {2, 40000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gun " << c.gun << ", gold " << c.gold);
        restart();
        openShop([&] { GameMoney = c.gold; });
        tap(cardCentre(c.gun));
        tap(kYes);
        EXPECT_EQ(GameMoney, c.bought ? c.gold - shopItemPrice(c.gun) : c.gold);
        EXPECT_EQ(shop_button_index[c.gun], c.bought ? kSlotOwned : kSlotNotBought);
        EXPECT_EQ(shop_button_index[0], kSlotInUse) << "buying puts nothing in use";
        EXPECT_EQ(GameGun_Index, 0);
        // The child at kNoGoldZ on the top layer is the sign of a refusal: exactly one when the
        // gold falls short, none after a purchase.
        EXPECT_EQ(childrenAtZ(topLayer(), kNoGoldZ), c.bought ? 0 : 1);
        if (c.bought) {
            EXPECT_EQ(dialog(), "closed");
            EXPECT_EQ(cardAt(shop_card_pos[c.gun]), "shop_setzb.png");
            // The store is searched for lines of type, key and value. The gun number is part of
            // the key, so gun 1 gives "int shop_button_index1 1".
            EXPECT_TRUE(storeHas("int shop_button_index" + std::to_string(c.gun) + " 1")) << storeText();
            EXPECT_TRUE(storeHas("int GameMoney " + std::to_string(GameMoney)));
        } else {
            EXPECT_EQ(dialog(), "buy " + std::to_string(shopItemPrice(c.gun))) << "the dialog stays open";
        }
        // The card and Yes click once each, whether or not the purchase goes through.
        EXPECT_EQ(effectsPlayed("button.mp3"), 2);
    }
}

// The store writes on its writer thread here, slowly: quitting or going to the background right
// after a purchase must wait for it.
TEST_F(LevelShopLayerTest, APurchaseIsOnDiskWhenTheGameQuitsOrGoesToTheBackgroundRightAfter)
{
    struct Case {
        const char* what;
        std::function<void()> leave;
    };
    // Quitting gets one more advance after end(), while going to the background is checked as soon
    // as the call returns.
    const Case cases[] {
        {"quit", [this] { engine::Engine::shared().end(); advance(1); }},
        {"background", [] { engine::Engine::shared().enterBackground(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        openShop([] { GameMoney = 3000; });
        // Switched on only when the shop is open. The 150 ms sleep before the rename keeps the new
        // file out of place long enough for a leave that does not wait to find the old values
        // below.
        settings().writeOnThread(true);
        settings().setBeforeRenameHook([] { std::this_thread::sleep_for(std::chrono::milliseconds(150)); });
        tap(cardCentre(1));
        tap(kYes);
        // The purchase must have happened in memory first; otherwise the checks of the store would
        // say nothing about waiting.
        ASSERT_EQ(shop_button_index[1], kSlotOwned);
        c.leave();
        EXPECT_TRUE(storeHas("int shop_button_index1 1")) << storeText();
        // 3000 gold less the price of 3000.
        EXPECT_TRUE(storeHas("int GameMoney 0")) << storeText();
        // Ends the threaded writing before the next case restarts the game.
        settings().writeOnThread(false);
    }
}

TEST_F(LevelShopLayerTest, PuttingAGunInUseTakesTheOtherOut)
{
    openShop([] { shop_button_index = {0, 1, 1, 2, 2, 2, 2}; });
    tap(cardCentre(2));
    EXPECT_EQ(dialog(), "use");
    tap(kYes);
    EXPECT_EQ(dialog(), "closed");
    // Gun 0 goes from in use to owned, gun 2 from owned to in use, and guns 1 and 3 keep their
    // state, so exactly one gun is in use afterwards.
    EXPECT_EQ((std::array<int, 4> {shop_button_index[0], shop_button_index[1], shop_button_index[2], shop_button_index[3]}),
              (std::array<int, 4> {1, 1, 0, 2}));
    EXPECT_EQ(GameGun_Index, 2);
    EXPECT_EQ(cards(), (Cards {"shop_setzb.png", "shop_setzb.png", "shop_setyzb.png", "shop_setjs.png 9999"}));
    EXPECT_TRUE(storeHas("int GameGun_Index 2")) << storeText();
    EXPECT_TRUE(storeHas("int shop_button_index0 1"));
}

TEST_F(LevelShopLayerTest, NoClosesTheDialogAndChangesNothing)
{
    openShop();
    tap(cardCentre(3));
    tap(kNo);
    EXPECT_EQ(dialog(), "closed");
    EXPECT_EQ(GameMoney, 40000);
    EXPECT_EQ(shop_button_index[3], kSlotNotBought);
}

TEST_F(LevelShopLayerTest, GoldLabelFollowsChangesWithinASecond)
{
    openShop();
    // Sets the global directly, with no call to the shop, so the label can only follow by looking
    // at the value again while frames run.
    GameMoney = 12345;
    advance(60);
    EXPECT_EQ(gold(), "12345");
}

TEST_F(LevelShopLayerTest, BackPutsThePreparationScreenBackWithTheNewGun)
{
    openShop([] { shop_button_index = {0, 1, 2, 2, 2, 2, 2}; });
    tap(cardCentre(1));
    tap(kYes);
    tap(kBack);
    advance(1);
    EXPECT_TRUE(shows("gun_1.png"));
    EXPECT_FALSE(shows("gun_bg_up.png"));
    // A single child means that the shop is gone and not merely hidden behind the preparation
    // screen.
    EXPECT_EQ(running()->children().size(), 1u);
}

} // namespace
