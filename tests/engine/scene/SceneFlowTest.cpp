#include "support/EngineFixture.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

namespace {

using game_test::EngineFixture;
using namespace engine;

// A scene that logs its lifecycle and its steps.
struct LoggedScene : Scene {
    std::string name;
    std::vector<std::string>* log = nullptr;
    void onEnter() override { log->push_back(name + " enter " + frame()); Scene::onEnter(); }
    void onEnterTransitionDidFinish() override { log->push_back(name + " finished " + frame()); Scene::onEnterTransitionDidFinish(); }
    void onExit() override { log->push_back(name + " exit " + frame()); Scene::onExit(); }
    void update(float) override { ++steps; }
    static std::string frame() { return std::to_string(Engine::shared().frameNumber()); }
    int steps = 0;
    static LoggedScene* make(const std::string& name, std::vector<std::string>& log)
    {
        auto* s = makeAutoreleased<LoggedScene>();
        s->name = name;
        s->log = &log;
        return s;
    }
};

struct TouchCounter : Layer {
    int began = 0;
    void touchesBegan(const std::vector<Touch>& ts) override { began += static_cast<int>(ts.size()); }
};

class SceneFlowTest : public EngineFixture {
protected:
    std::vector<std::string> log;   // outlives the scenes, which still log their exit on tear-down
};

TEST_F(SceneFlowTest, FadeThroughBlackCallbackOrderAndTiming)
{
    Ref<LoggedScene> a = LoggedScene::make("a", log);
    engine().replaceScene(a.get());
    runFrames(1);                    // a enters in step 2 of frame 1
    a->scheduleUpdate();
    runFrames(2);
    Ref<LoggedScene> b = LoggedScene::make("b", log);
    engine().replaceScene(b.get(), 0.4);   // asked between frames: carried out in step 2 of frame 4
    const int stepsBefore = a->steps;
    runFrames(1);
    EXPECT_TRUE(engine().inTransition());
    runFrames(12);                   // frame 16: 12 advances of the fade (frames 5..16)
    EXPECT_EQ(a->steps, stepsBefore);   // the old scene stops stepping when the fade starts
    runFrames(11);
    EXPECT_TRUE(engine().inTransition());
    runFrames(1);
    EXPECT_FALSE(engine().inTransition());
    EXPECT_EQ(log, (std::vector<std::string> {"a enter 1", "a finished 1", "a exit 16", "b enter 16",
                                              "b finished 28"}));
    EXPECT_EQ(engine().runningScene(), b.get());
}

TEST_F(SceneFlowTest, NoTouchesDuringTheFade)
{
    auto* counter = makeAutoreleased<TouchCounter>();
    counter->setTouchEnabled(true);
    Scene* next = Scene::create();
    next->addChild(counter);
    engine().replaceScene(next, 0.2);
    for (int i = 0; i < 12; ++i) {
        touch(TouchPhase::Began, i, 10, 10);
        runFrames(1);
    }
    EXPECT_TRUE(engine().inTransition() || counter->began == 0);
    EXPECT_EQ(counter->began, 0);
    runFrames(2);
    ASSERT_FALSE(engine().inTransition());
    touch(TouchPhase::Began, 99, 10, 10);
    runFrames(1);
    EXPECT_EQ(counter->began, 1);
}

TEST_F(SceneFlowTest, FadeDrawsBlackOverTheScene)
{
    scene->addChild(ColorLayer::create({255, 255, 255, 255}));
    engine().replaceScene(Scene::create(), 0.4);
    runFrames(7);   // the fade begins in frame 1 and advances from frame 2: 6 of 12 advances
    const auto& tris = renderer.recorded();
    ASSERT_FALSE(tris.empty());
    EXPECT_EQ(tris.back().texture, nullptr);
    EXPECT_EQ(tris.back().vertices[0].color.a, 128);   // 6 of 12 advances: half black
}

TEST_F(SceneFlowTest, OpacityPassesDownButNotFromAColourLayer)
{
    Node* parent = Node::create();
    parent->setOpacity(128);
    ColorLayer* layer = ColorLayer::create({0, 0, 0, 64});
    Node* underLayer = Node::create();
    Node* child = Node::create();
    scene->addChild(parent);
    parent->addChild(child);
    parent->addChild(layer);
    layer->addChild(underLayer);
    child->setOpacity(128);
    runFrames(1);
    EXPECT_EQ(child->displayedOpacity(), 128 * 128 / 255);
    EXPECT_EQ(layer->displayedOpacity(), 64 * 128 / 255);
    EXPECT_EQ(underLayer->displayedOpacity(), 128);   // the parent's, not the fill's
}

TEST_F(SceneFlowTest, ChildrenDrawByZThenArrivalNegativeZBeforeTheParent)
{
    Image image;
    image.width = image.height = 1;
    image.rgba = {255, 255, 255, 255};
    Ref<Texture> tex = Texture::create(image);
    Sprite* parent = Sprite::createWithTexture(tex.get());
    scene->addChild(parent);
    std::vector<Sprite*> kids;
    for (int z : {1, -1, 0, 1}) {
        Sprite* s = Sprite::createWithTexture(tex.get());
        s->setPosition(static_cast<float>(kids.size() * 10 + 10), 0);
        parent->addChild(s, z);
        kids.push_back(s);
    }
    runFrames(1);
    std::vector<float> xs;
    for (std::size_t i = 0; i < renderer.recorded().size(); i += 2)
        xs.push_back(renderer.recorded()[i].vertices[0].position.x);
    // Kids sit at x = 10, 20, 30, 40 in the parent's space, whose origin is at -0.5; each 1 × 1
    // picture is centred there. Order: z -1 (kid 1), the parent, z 0 (kid 2), z 1 in arrival
    // (kid 0, then kid 3).
    EXPECT_EQ(xs, (std::vector<float> {19, -0.5f, 29, 9, 39}));
    EXPECT_EQ(parent->childByTag(-1), kids[1]);
}

TEST_F(SceneFlowTest, EndTakesEffectAtTheEndOfTheFrame)
{
    engine().replaceScene(LoggedScene::make("a", log));
    runFrames(1);
    engine().end();
    EXPECT_FALSE(engine().hasEnded());
    runFrames(1);
    EXPECT_TRUE(engine().hasEnded());
    EXPECT_EQ(log.back(), "a exit 2");
    runFrames(1);
    EXPECT_EQ(engine().frameNumber(), 2u);
}

} // namespace
