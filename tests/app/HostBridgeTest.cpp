/*
 * Checks that the bridge functions reach the host as a method name and one argument string, using
 * a sink that stores each call. It also covers packing a dialog's title and text into that one
 * string and splitting them again, and the length of the fade between scenes.
 */
#include "AppFixture.h"

#include "app/HostBridge.h"
#include "app/SceneChange.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

class RecordingSink : public engine::HostCommandSink {
public:
    void hostCommand(const std::string& method, const std::string& args) override { calls.emplace_back(method, args); }
    std::vector<std::pair<std::string, std::string>> calls;
};

class HostBridgeTest : public app_test::AppFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::Platform::shared().setHostCommandSink(&sink_);
    }
    void TearDown() override
    {
        // The sink is a member of this fixture, so it is unplugged before it is destroyed; the
        // platform would otherwise keep a dangling pointer.
        engine::Platform::shared().setHostCommandSink(nullptr);
        EngineFixture::TearDown();
    }
    RecordingSink sink_;
};

using Call = std::pair<std::string, std::string>;

TEST_F(HostBridgeTest, EachBridgeCallReachesTheHostWithItsArguments)
{
    setSMS(kHostPlay);
    setSMS(kHostQuit);
    MoreGames();
    QuitGame(1);
    // The line break and the non-ASCII characters show that the text arrives unchanged.
    showTipDialog("Tip", "Not enough gold\nfor 中文 and ✓");
    ASSERT_EQ(sink_.calls.size(), 5u);
    EXPECT_EQ(sink_.calls[0], (Call {"setSMS", "203"}));
    EXPECT_EQ(sink_.calls[1], (Call {"setSMS", "300"}));
    EXPECT_EQ(sink_.calls[2], (Call {"MoreGames", ""}));
    EXPECT_EQ(sink_.calls[3], (Call {"QuitGame", "1"}));
    EXPECT_EQ(sink_.calls[4].first, "showTipDialog");
    EXPECT_EQ(splitTipDialogArgs(sink_.calls[4].second), (Call {"Tip", "Not enough gold\nfor 中文 and ✓"}));
}

TEST_F(HostBridgeTest, WithoutASinkTheCallsAreDropped)
{
    engine::Platform::shared().setHostCommandSink(nullptr);
    setSMS(kHostPause);
    EXPECT_TRUE(sink_.calls.empty());
}

TEST(TipDialogArgsTest, SplitsAtTheFirstSeparatorOnly)
{
    EXPECT_EQ(splitTipDialogArgs(tipDialogArgs("", "")), (Call {"", ""}));
    // The second text contains the separator itself and must come back whole, so only the first
    // one may split.
    EXPECT_EQ(splitTipDialogArgs(tipDialogArgs("a", std::string("b") + kArgSeparator + "c")),
              (Call {"a", std::string("b") + kArgSeparator + "c"}));
    EXPECT_EQ(splitTipDialogArgs("no separator"), (Call {"no separator", ""}));
}

TEST_F(HostBridgeTest, ScreenCreatIdFadesThroughBlackInFourTenthsOfASecond)
{
    engine::Engine& engine = engine::Engine::shared();
    engine::Scene* first = engine::Scene::create();
    engine.runWithScene(first);
    engine.frame();
    engine::Ref<engine::Scene> next(engine::Scene::create());
    screenCreatID(next.get());
    engine.frame();
    EXPECT_TRUE(engine.inTransition());
    // One frame of the fade has already run. The limit of 100 ends the loop if the fade never
    // does.
    int frames = 1;
    while (engine.inTransition() && frames < 100) {
        engine.frame();
        ++frames;
    }
    EXPECT_EQ(engine.runningScene(), next.get());
    // 0.4 s at 60 frames a second is 24 frames; two more are allowed for the start and the end.
    EXPECT_GE(frames, 24);
    EXPECT_LE(frames, 26);
}

} // namespace
