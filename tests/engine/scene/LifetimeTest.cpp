/*
 * Checks when nodes are destroyed after they leave the scene tree. Destructors set a bool that the
 * test owns, so a test can ask whether an object is gone without touching its memory. The fixture
 * tests run frames one at a time and look at that flag before and after the frame in which the
 * object should be freed. The remaining tests take the engine away from the nodes and drain the
 * release pool by hand.
 */
#include "support/EngineFixture.h"

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/NodeRuntime.h"
#include "engine/scene/Sprite.h"
#include "engine/core/ReleasePool.h"

#include <string>
#include <vector>

namespace {

using game_test::EngineFixture;
using namespace engine;

// A screen as the game builds them: it owns a menu whose button calls its own member function.
struct Screen : Layer {
    bool* destroyed = nullptr;
    bool leaveOnPress = false;
    int presses = 0;
    // Writes through the pointer unchecked, so whoever makes a Screen must set destroyed before it
    // can be freed.
    ~Screen() override { *destroyed = true; }
    void onPress(Node*)
    {
        if (leaveOnPress)
            removeFromParent(true);
        ++presses;   // still alive after removing itself
    }
    static Screen* make(bool& destroyed)
    {
        auto* screen = makeAutoreleased<Screen>();
        screen->destroyed = &destroyed;
        Image image;
        image.width = 40;
        image.height = 20;
        image.rgba.assign(40 * 20 * 4, 200);
        // The callback points back at the screen that owns the button. If it kept the screen
        // alive, the two would hold each other and the flag would never turn true.
        ImageButton* button = ImageButton::createWithSprites(Sprite::createWithTexture(Texture::create(image)), nullptr,
                                                             nullptr, MemberCall(screen, &Screen::onPress));
        button->setPosition(100, 100);
        screen->addChild(Menu::create({button}));
        return screen;
    }
};

class LifetimeTest : public EngineFixture {
protected:
    bool destroyed = false;   // outlives every screen, freed at the latest in TearDown
};

TEST_F(LifetimeTest, ScreenWithItsOwnButtonsIsFreedAtTheDrainAfterItLeaves)
{
    enum class Leave { Removed, PressRemovesIt, SceneReplaced };
    for (Leave how : {Leave::Removed, Leave::PressRemovesIt, Leave::SceneReplaced}) {
        SCOPED_TRACE(static_cast<int>(how));
        // The flag is shared by all three rounds, and the round before left it true.
        destroyed = false;
        Scene* home = Scene::create();
        engine().replaceScene(home);
        Screen* screen = Screen::make(destroyed);
        home->addChild(screen);
        runFrames(1);
        ASSERT_EQ(engine().runningScene(), home);
        // With leaveOnPress still false this press only counts, which proves that the button is
        // wired up before the screen leaves.
        tap(100, 100);
        ASSERT_EQ(screen->presses, 1);
        switch (how) {
        case Leave::Removed:
            screen->removeFromParent(true);
            break;
        case Leave::PressRemovesIt:
            screen->leaveOnPress = true;
            touch(TouchPhase::Began, 1, 100, 100);
            runFrames(1);
            // No frame is run after the release, so the check below still comes before the next
            // drain.
            touch(TouchPhase::Ended, 1, 100, 100);
            break;
        case Leave::SceneReplaced:
            engine().replaceScene(Scene::create());
            break;
        }
        EXPECT_FALSE(destroyed);   // never at once
        runFrames(1);
        EXPECT_TRUE(destroyed);
    }
}

// Records whether the scene it watches is still alive each time it is drawn.
struct Watcher : Node {
    const bool* watched = nullptr;
    std::vector<bool> aliveWhenDrawn;
    void draw(Renderer&) override { aliveWhenDrawn.push_back(!*watched); }
};

struct DoomedScene : Scene {
    bool* destroyed = nullptr;
    ~DoomedScene() override { *destroyed = true; }
};

TEST_F(LifetimeTest, ReplacedSceneLivesUntilTheDrainOfTheFrameItLeft)
{
    for (double fade : {0.0, 0.1}) {
        SCOPED_TRACE(fade);
        destroyed = false;
        auto* old = makeAutoreleased<DoomedScene>();
        old->destroyed = &destroyed;
        engine().replaceScene(old);
        runFrames(1);
        ASSERT_EQ(engine().runningScene(), old);

        Scene* next = Scene::create();
        auto* watcher = makeAutoreleased<Watcher>();
        watcher->watched = &destroyed;
        next->addChild(watcher);
        engine().replaceScene(next, fade);
        // Stops at the first frame that ends with the new scene running. The limit of 20 makes a
        // swap that never comes fail the assertion below instead of looping forever.
        for (int i = 0; i < 20 && engine().runningScene() != next; ++i)
            runFrames(1);
        // The frame of the swap drew the new scene while the old one was still alive.
        ASSERT_EQ(engine().runningScene(), next);
        // Exactly one entry: the watcher was drawn once, in the frame of the swap, and the flag
        // was still false then.
        EXPECT_EQ(watcher->aliveWhenDrawn, std::vector<bool> {true});
        EXPECT_TRUE(destroyed);
    }
}

// Stands in for the time before the engine is made: nodes then reach no frame loop at all.
struct WithoutEngine : NodeRuntime {
    WithoutEngine() = delete;
    // Must be paired with end() in the same process, or later tests would run their nodes with no
    // runtime installed.
    static void begin() { install(nullptr); }
    static void end() { install(&Engine::shared()); }
};

TEST(LifetimeWithoutEngine, CleaningUpANodeWithNothingScheduledDoesNothing)
{
    WithoutEngine::begin();
    bool freed = false;
    {
        Ref<Node> parent = Node::create();
        // A bare Screen without its menu, used only because its destructor reports through the
        // flag.
        Ref<Node> child = makeAutoreleased<Screen>();
        static_cast<Screen*>(child.get())->destroyed = &freed;
        parent->addChild(child.get());
        child->setTouchEnabled(true);
        parent->cleanup();
        parent->removeAllChildren(true);
        // Drops the test's own handle first. No frame loop runs here, so the pool has to be
        // drained by hand before the flag is read.
        child.reset();
        ReleasePool::shared().drain();
    }
    WithoutEngine::end();
    EXPECT_TRUE(freed);
}

// The statement runs in a child process, so its begin() needs no matching end(): the runtime of
// the test process stays installed.
TEST(LifetimeWithoutEngineDeathTest, SchedulingWithoutTheEngineStopsTheProgram)
{
    EXPECT_DEATH(
        {
            WithoutEngine::begin();
            Node::create()->scheduleUpdate();
        },
        "before the engine was made");
}

} // namespace
