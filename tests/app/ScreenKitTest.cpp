/*
 * Exercises the helpers that screens are built from: buttons, one-button menus, the dialog shade
 * and touch wall, gold payment and scene creation. The fixture runs a scene holding one
 * ProbeLayer, with the kit.plist atlas loaded. Taps pass through the engine's touch queue, and a
 * press comes back as an entry in the probe's list. Since that entry is the count of audio lines
 * at that moment, it shows both that the callback ran and whether a sound came before it.
 */
#include "AppFixture.h"

#include "app/ScreenKit.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// A layer that records which of its buttons were pressed, and what the audio log held then.
class ProbeLayer : public engine::Layer {
public:
    static ProbeLayer* create() { return engine::makeAutoreleased<ProbeLayer>(); }
    // With no audio log set, a press is still counted, with 0 as its entry.
    void onPress(engine::Node*) { presses.push_back(audio ? audio->lines().size() : 0); }

    std::vector<std::size_t> presses;   // audio lines logged before each press
    const engine::AudioRecorder* audio = nullptr;

protected:
    // The constructor is protected, so the engine's factory needs friendship to build the layer
    // that create() returns.
    friend struct engine::Factory;
    ProbeLayer() = default;
};

class ScreenKitTest : public app_test::AppFixture {
protected:
    void SetUp() override
    {
        // The base comes first because it sets the resource root under which kit.plist is looked
        // up.
        app_test::AppFixture::SetUp();
        ASSERT_TRUE(engine::FrameCache::shared().addAtlas("kit.plist"));
        scene_ = engine::Scene::create();
        layer_ = ProbeLayer::create();
        layer_->audio = &audio;
        scene_->addChild(layer_.get());
        engine::Engine::shared().runWithScene(scene_.get());
        frames(1);
    }
    void TearDown() override
    {
        // The references are dropped before the base is torn down. The frame cache is shared by
        // the whole process, so it is cleared here to keep this atlas out of later tests.
        layer_.reset();
        scene_.reset();
        engine::FrameCache::shared().clear();
        app_test::AppFixture::TearDown();
    }

    static void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine::Engine::shared().frame();
    }
    // Began and Ended carry the same touch id and point, and each gets its own frame, so the
    // engine sees a complete press and release.
    static void tap(float x, float y)
    {
        engine::Engine::shared().queueTouch(engine::TouchPhase::Began, {1, {x, y}});
        frames(1);
        engine::Engine::shared().queueTouch(engine::TouchPhase::Ended, {1, {x, y}});
        frames(1);
    }
    // Binds the current probe, so it may only be called once SetUp has created the layer.
    engine::MemberCall press() const { return {layer_.get(), &ProbeLayer::onPress}; }

    engine::Ref<engine::Scene> scene_;
    engine::Ref<ProbeLayer> layer_;
};

TEST_F(ScreenKitTest, ANameIsAnAtlasFrameWhenTheCacheHoldsItElseAFile)
{
    // Starts a fresh record, so that the misses checked below come from this test's own lookups.
    engine::Files::shared().clearRecord();
    engine::ImageButton* framed = kit::button("kit_up.png", "kit_down.png", press());
    engine::ImageButton* filed = kit::button("rate1.png", "rate1_y.png", press());

    ASSERT_NE(framed->normalImage(), nullptr);
    EXPECT_TRUE(framed->normalImage()->isDisplayingFrame(engine::FrameCache::shared().find("kit_up.png")));
    EXPECT_TRUE(framed->pressedImage()->isDisplayingFrame(engine::FrameCache::shared().find("kit_down.png")));
    EXPECT_EQ(framed->contentSize(), engine::Size(20, 20));
    EXPECT_EQ(framed->disabledImage(), nullptr);

    ASSERT_NE(filed->normalImage()->texture(), nullptr);
    // The two files differ in width, 4 against 6, so swapped normal and pressed pictures would be
    // noticed.
    EXPECT_EQ(filed->normalImage()->texture()->width(), 4);
    EXPECT_EQ(filed->pressedImage()->texture()->width(), 6);
    EXPECT_TRUE(engine::Files::shared().missing().empty());

    // Neither a frame nor a file: an empty picture and a recorded miss, never a crash.
    engine::ImageButton* missing = kit::button("nowhere.png", "", press());
    EXPECT_EQ(missing->normalImage()->texture(), nullptr);
    EXPECT_EQ(engine::Files::shared().missing(), (Calls {"nowhere.png"}));
}

TEST_F(ScreenKitTest, AButtonPlaysItsClickBeforeItsCallback)
{
    struct Case {
        kit::Click click;
        Calls audio;
    };
    // The expected audio also gives the expected press entry: a button with a cue records 1, as
    // its line is already logged, and a silent one records 0.
    const Case cases[] = {
        {kit::Click::Cue51, {"effect button.mp3"}},
        {kit::Click::Cue551, {"effect weixiu.mp3"}},
        {kit::Click::Silent, {}},
    };
    for (const Case& c : cases) {
        engine::Menu* menu = kit::oneButtonMenu("kit_up.png", "kit_down.png", press(), c.click);
        menu->setPosition(200, 100);
        layer_->addChild(menu);
        frames(1);
        // Cleared after the menu is in place, so the log holds nothing but what the tap causes.
        audio.clear();
        layer_->presses.clear();

        tap(205, 95);
        EXPECT_EQ(audioCalls(), c.audio);
        // The click is logged before the callback runs.
        EXPECT_EQ(layer_->presses, std::vector<std::size_t> {c.audio.size()});
        // The next case puts its menu at the same point, so this one must be gone or it could take
        // that tap.
        menu->removeFromParent(true);
        frames(1);
    }
}

TEST_F(ScreenKitTest, ADisabledButtonNeitherClicksNorCalls)
{
    engine::Menu* menu = kit::oneButtonMenu("kit_up.png", "kit_down.png", press());
    menu->setPosition(200, 100);
    layer_->addChild(menu);
    // The menu's only child is its button; children are held as plain nodes, hence the cast.
    static_cast<engine::MenuItem*>(menu->children().front().get())->setEnabled(false);
    frames(1);
    audio.clear();

    // The tap hits the button's centre, so only its disabled state can explain the silence.
    tap(200, 100);
    EXPECT_TRUE(audioCalls().empty());
    EXPECT_TRUE(layer_->presses.empty());
}

TEST_F(ScreenKitTest, AOneButtonMenuIsCentredOnItsPositionAndScalesAboutIt)
{
    engine::Menu* menu = kit::oneButtonMenu("kit_up.png", "kit_down.png", press());
    menu->setPosition(300, 200);
    menu->setScale(2);
    layer_->addChild(menu);
    frames(1);

    const engine::Node* item = menu->children().front().get();
    // The button is 20 by 20 points, so (10, 10) in its own coordinates is its middle, whatever
    // the scale.
    const engine::Point centre = item->convertToWorld({10, 10});
    EXPECT_FLOAT_EQ(centre.x, 300);
    EXPECT_FLOAT_EQ(centre.y, 200);

    // At scale 2 the 20-point button is 40 points wide; it takes touches 48 points around the centre.
    struct Tap {
        float x, y;
        bool hits;
    };
    // The touch area reaches 24 points from the centre each way. (323, 177) is 23 off on both axes
    // and hits, though outside the 20 points drawn; 325 and 175 are 25 off and miss.
    for (const Tap& t : {Tap {300, 200, true}, Tap {323, 177, true}, Tap {325, 200, false}, Tap {300, 175, false}}) {
        layer_->presses.clear();
        tap(t.x, t.y);
        EXPECT_EQ(layer_->presses.size(), t.hits ? 1u : 0u) << t.x << ", " << t.y;
    }
}

TEST_F(ScreenKitTest, TheTouchWallSwallowsEveryTouchBelowItAndNoneAboveIt)
{
    // The order of adding matters: the first button goes in before the wall and is covered by it,
    // the second goes in after and stays reachable.
    engine::Menu* below = kit::oneButtonMenu("kit_up.png", "kit_down.png", press());
    below->setPosition(100, 100);
    layer_->addChild(below);
    layer_->addChild(kit::dialogShade());
    layer_->addChild(kit::touchWall());
    engine::Menu* above = kit::oneButtonMenu("kit_up.png", "kit_down.png", press());
    above->setPosition(700, 400);
    layer_->addChild(above);
    frames(1);
    audio.clear();

    // One point is the covered button's centre; the other two are opposite corners of the 800 by
    // 480 area, to show that the wall reaches its edges.
    for (const engine::Point p : {engine::Point {100, 100}, engine::Point {0, 0}, engine::Point {799, 479}})
        tap(p.x, p.y);
    EXPECT_TRUE(layer_->presses.empty());
    EXPECT_TRUE(audioCalls().empty()) << "the wall itself is silent";

    tap(700, 400);
    EXPECT_EQ(layer_->presses.size(), 1u);
}

TEST_F(ScreenKitTest, TheDialogShadeDimsTheWholeDesignArea)
{
    layer_->addChild(kit::dialogShade());
    frames(1);
    const auto& drawn = renderer.recorded();
    // The shade is one rectangle, drawn as two triangles; nothing else in the scene draws.
    ASSERT_EQ(drawn.size(), 2u);
    // The limits start far outside the screen on the wrong side, so the first vertex replaces all
    // four.
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    for (const auto& triangle : drawn) {
        for (const engine::Vertex& v : triangle.vertices) {
            EXPECT_EQ(v.color, (engine::Color4B {0, 0, 0, 120}));
            left = std::min(left, v.position.x);
            right = std::max(right, v.position.x);
            bottom = std::min(bottom, v.position.y);
            top = std::max(top, v.position.y);
        }
    }
    EXPECT_EQ(engine::Rect(left, bottom, right - left, top - bottom), engine::Rect(0, 0, 800, 480));
}

TEST_F(ScreenKitTest, SpendingGoldTakesThePriceOrShowsTheTipAndTakesNothing)
{
    struct Case {
        int gold, price;
        bool spent;
        int goldAfter;
    };
    // A price equal to the gold is paid, down to 0, and one gold too few is refused. A price of 0
    // succeeds even with no gold.
    const Case cases[] = {
        {1000, 100, true, 900},
        {100, 100, true, 0},
        {99, 100, false, 99},
        {0, 0, true, 0},
        {9998, 9999, false, 9998},
    };
    for (const Case& c : cases) {
        GameMoney = c.gold;
        // Each case gets a new parent, so its child count tells whether this very call added a
        // tip.
        engine::Ref<engine::Node> parent = engine::Node::create();
        EXPECT_EQ(kit::spendGold(c.price, parent.get()), c.spent) << c.gold << " for " << c.price;
        EXPECT_EQ(GameMoney, c.goldAfter);
        ASSERT_EQ(parent->children().size(), c.spent ? 0u : 1u);
        if (!c.spent) {
            const engine::Node* tip = parent->children().front().get();
            EXPECT_EQ(tip->zOrder(), 600);
            // The effect sits at its parent's origin and shows its picture at the point.
            ASSERT_EQ(tip->children().size(), 1u);
            EXPECT_EQ(tip->children().front()->position(), engine::Point(400, 140));
        }
    }
    GameMoney = 5;
    // With no parent there is nowhere to put the tip, yet the refusal is the same and the gold
    // stays.
    EXPECT_FALSE(kit::spendGold(10, nullptr));
    EXPECT_EQ(GameMoney, 5);
}

TEST_F(ScreenKitTest, SceneWithHoldsOneNewLayerOfTheClass)
{
    engine::Ref<engine::Scene> first = kit::sceneWith<ProbeLayer>();
    engine::Ref<engine::Scene> second = kit::sceneWith<ProbeLayer>();
    ASSERT_EQ(first->children().size(), 1u);
    ASSERT_EQ(second->children().size(), 1u);
    EXPECT_NE(dynamic_cast<ProbeLayer*>(first->children().front().get()), nullptr);
    // Two calls must give two layers; one shared between the scenes would pass the checks of class
    // alone.
    EXPECT_NE(first->children().front(), second->children().front());
}

} // namespace
