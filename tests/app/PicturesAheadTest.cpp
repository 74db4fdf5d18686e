// The pictures of the screens one touch away, loaded while a screen is built, on the real pack.
#include "app/PicturesAhead.h"
#include "app/Screens.h"

#include "engine/Engine.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureCache.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PicturesAheadTest : public game_test::GameFixture {
protected:
    static bool cached(const std::string& file)
    {
        const std::string tail = "/" + file;
        bool found = false;
        engine::TextureCache::shared().forEach([&](const engine::Texture& texture) {
            const std::string& path = texture.path();
            found = found || (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0);
        });
        return found;
    }
};

TEST_F(PicturesAheadTest, AScreenLoadsThePicturesOfTheScreensItOpensAndTheyGoWhenNoScreenHoldsThem)
{
    PicturesAhead ahead;
    ahead.start();
    start(screens::preparationScene);
    advance(1);
    EXPECT_TRUE(cached("shopList_y.png")) << "the shops";
    EXPECT_TRUE(cached("levellayer_y.png")) << "the map";
    EXPECT_FALSE(cached("Load_t_y.png")) << "the briefing is two touches away";
    EXPECT_EQ(engine::FrameCache::shared().find("shop_setjs.png"), nullptr)
        << "only the pictures are loaded ahead: which atlas defines a frame first stays as it was";

    // The main menu's followers replace the preparation's, and the scene change lets go of what
    // no screen holds.
    engine::Engine::shared().replaceScene(screens::mainMenuScene());
    advance(2);
    EXPECT_TRUE(cached("coujiang_y.png")) << "the prize wheel";
    EXPECT_FALSE(cached("shopList_y.png"));
    EXPECT_FALSE(cached("levellayer_y.png"));

    ahead.stop();
    engine::Engine::shared().replaceScene(screens::mainMenuScene());
    advance(2);
    EXPECT_FALSE(cached("coujiang_y.png")) << "stopped, it holds nothing";
    expectNoMissingFiles();
}

} // namespace
