// Steady frames allocate nothing, and a level's worth of frames runs far faster than real time.
#include "support/EngineFixture.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Image.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

#include "AllocationCounter.h"

#include <ctime>

namespace {

using game_test::EngineFixture;
using namespace engine;

double threadSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Busy : Layer {
    int ticks = 0, steps = 0, touches = 0;
    void update(float) override { ++steps; }
    void tick(float) { ++ticks; }
    void touchesMoved(const std::vector<Touch>& ts) override { touches += static_cast<int>(ts.size()); }
    void onButton(Node*) {}
};

class FrameBudgetTest : public EngineFixture {
protected:
    // A screenful of moving sprites, timers, a menu, a colour layer and a touch-enabled layer.
    Busy* buildBusyScene(int sprites)
    {
        Image image;
        image.width = image.height = 8;
        image.rgba.assign(8 * 8 * 4, 200);
        Ref<Texture> tex = Texture::create(image);
        auto* busy = makeAutoreleased<Busy>();
        busy->setTouchEnabled(true);
        scene->addChild(busy);
        busy->addChild(ColorLayer::create({10, 20, 30, 128}));
        for (int i = 0; i < sprites; ++i) {
            Sprite* s = Sprite::createWithTexture(tex.get());
            s->setPosition(static_cast<float>(i % 40) * 20, static_cast<float>(i / 40) * 20);
            s->runAction(Repeat::forever(Sequence::create(
                {MoveBy::create(0.5, {10, 0}), RotateBy::create(0.25, 90), FadeTo::create(0.3, 100),
                 MoveBy::create(0.5, {-10, 0}), FadeTo::create(0.2, 255)})));
            busy->addChild(s, i % 3);
        }
        busy->scheduleUpdate();
        busy->schedule(&Busy::tick, 0.04f);
        ImageButton* button = ImageButton::createWithSprites(Sprite::createWithTexture(tex.get()),
                                                             Sprite::createWithTexture(tex.get()), nullptr,
                                                             MemberCall(busy, &Busy::onButton));
        button->setPosition(400, 400);   // clear of the touches, which the layer counts
        busy->addChild(Menu::create({button}));
        return busy;
    }
};

TEST_F(FrameBudgetTest, SteadyFramesAllocateNothing)
{
    Busy* busy = buildBusyScene(200);
    touch(TouchPhase::Began, 1, 10, 10);
    for (int i = 0; i < 120; ++i) {   // warm up: every vector reaches its working size
        touch(TouchPhase::Moved, 1, 10.0f + static_cast<float>(i), 10);
        runFrames(1);
    }
    startCountingAllocations();
    for (int i = 0; i < 300; ++i) {
        touch(TouchPhase::Moved, 1, 10.0f + static_cast<float>(i % 50), 10);
        runFrames(1);
    }
    EXPECT_EQ(stopCountingAllocations(), 0);
    EXPECT_EQ(busy->steps, 420);
    EXPECT_GT(busy->touches, 400);
    EXPECT_GT(renderer.recorded().size(), 400u);
}

TEST_F(FrameBudgetTest, ALevelRunsFarFasterThanRealTime)
{
    buildBusyScene(150);   // more nodes than any screen of the game has
    constexpr int kFrames = 3 * 60 * 60;   // three minutes of play
    // Processor time of this thread, so that other work on the machine does not count.
    const double start = threadSeconds();
    runFrames(kFrames);
    const double spent = threadSeconds() - start;
    const double game = kFrames / 60.0;
    RecordProperty("speedup", static_cast<int>(game / spent));
    // Sanitizers slow the engine down several times; the optimised build must be far faster still.
#ifdef SANITIZED_BUILD
    constexpr double kRequired = 5;
#else
    constexpr double kRequired = 50;
#endif
    EXPECT_GT(game / spent, kRequired) << "ran " << game << " s of game time in " << spent << " s";
}

} // namespace
