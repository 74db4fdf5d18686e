// ShopFixture: the road into either shop from the preparation screen and the reading of the buy
// and use dialog, which both shops share.
#pragma once

#include "CampaignFixture.h"

#include "app/Screens.h"

#include <functional>
#include <string>

namespace campaign_test {

class ShopFixture : public CampaignFixture {
protected:
    static constexpr engine::Point kYes {317, 170};
    static constexpr engine::Point kNo {483, 170};
    static constexpr engine::Point kBack {88, 450};
    static constexpr int kSlideFrames = 31;
    static constexpr int kNoGoldZ = 600;
    static constexpr int kDialogPriceTag = 55;

    // Opens the shop behind the preparation screen's button at shopButton, with the state set by setup.
    void openFrom(const engine::Point& shopButton, const std::function<void()>& setup)
    {
        startAfter(setup, screens::preparationScene);
        advance(1);
        tap(shopButton);
        advance(kSlideFrames);
        audio.clear();
    }

    // "buy <price>", "buy" (price hidden), "use" or "closed".
    std::string dialog() const
    {
        if (engine::Node* buying = findShowing("buy_bg.png")) {
            const engine::Node* price = buying->childByTag(kDialogPriceTag);
            return price && price->isVisible() ? "buy " + label(kDialogPriceTag, buying) : "buy";
        }
        return shows("equl_bg.png") ? "use" : "closed";
    }

    // The slot whose picture the open dialog shows beside its price (English pictures), or -1.
    int dialogItem() const
    {
        int shown = -1;
        for (int slot = 0; slot < kShopSlotCount; ++slot)
            if (shows("caption/shop_item_" + std::to_string(slot) + "_y.png"))
                shown = shown < 0 ? slot : 100;
        return dialog() == "closed" ? -1 : shown;
    }
};

} // namespace campaign_test
