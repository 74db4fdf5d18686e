#include "state/Global.h"

#include <gtest/gtest.h>

// Stand-ins for two screen layers, each keeping its slot as the real layers do.
class GameLayer {
public:
    GameLayer() { Singleton<Global>::instance()->gameLayer = this; }
    ~GameLayer() { Global::release(Singleton<Global>::instance()->gameLayer, this); }
};

class MenuLayer {
public:
    MenuLayer() { Singleton<Global>::instance()->menuLayer = this; }
    ~MenuLayer() { Global::release(Singleton<Global>::instance()->menuLayer, this); }
};

namespace {

TEST(GlobalTest, OneInstanceWithEverySlotNullAtFirst)
{
    Global* global = Singleton<Global>::instance();
    EXPECT_EQ(global, Singleton<Global>::instance());
    EXPECT_EQ(global->screenLayer, nullptr);
    EXPECT_EQ(global->fireLayer, nullptr);
    EXPECT_EQ(global->gameLayer, nullptr);
    EXPECT_EQ(global->exitLayer, nullptr);
    EXPECT_EQ(global->tigerLayer, nullptr);
}

TEST(GlobalTest, ALayerClearsItsSlotOnlyWhileTheSlotNamesIt)
{
    Global* global = Singleton<Global>::instance();
    {
        MenuLayer menu;
        EXPECT_EQ(global->menuLayer, &menu);
    }
    EXPECT_EQ(global->menuLayer, nullptr);

    auto* older = new GameLayer;
    auto* newer = new GameLayer;   // a new layer of the same class takes the slot
    EXPECT_EQ(global->gameLayer, newer);
    delete older;                  // the older one leaves the newer one's slot alone
    EXPECT_EQ(global->gameLayer, newer);
    delete newer;
    EXPECT_EQ(global->gameLayer, nullptr);
}

} // namespace
