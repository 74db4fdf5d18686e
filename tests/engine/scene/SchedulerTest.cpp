/*
 * Runs the engine frame by frame on a null renderer and compares the frames on which scheduled
 * callbacks ran with the frames expected. Probe nodes note Engine::frameNumber() in each callback;
 * a test schedules them, runs some frames and then reads their lists. Frames count from 1 in every
 * test, which relies on the engine reset in the fixture's SetUp. Timers follow one rule: at 60
 * frames a second, firing n comes on the first frame at or after n times the interval. The last
 * tests take nodes out of the scene from inside a callback.
 */
#include "support/EngineFixture.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using game_test::EngineFixture;

// A node that writes down the frame numbers its callbacks run in.
struct Probe : engine::Node {
    std::vector<unsigned long> steps, timer, once;
    // Borrowed, and shared by several probes so that one list shows how their steps interleave; it
    // must outlive the frames they are stepped in. Null means that only the frame number is kept.
    std::vector<std::string>* order = nullptr;
    std::string name;
    void update(float) override
    {
        steps.push_back(engine::Engine::shared().frameNumber());
        if (order)
            order->push_back(name);
    }
    void tick(float) { timer.push_back(engine::Engine::shared().frameNumber()); }
    void fireOnce() { once.push_back(engine::Engine::shared().frameNumber()); }
    static Probe* create() { return engine::makeAutoreleased<Probe>(); }
};

using SchedulerTest = EngineFixture;

TEST_F(SchedulerTest, StepsRunInSchedulingOrderNotTreeOrder)
{
    std::vector<std::string> order;
    Probe* a = Probe::create();
    Probe* b = Probe::create();
    Probe* c = Probe::create();
    a->name = "a", b->name = "b", c->name = "c";
    for (Probe* p : {a, b, c}) {
        p->order = &order;
        scene->addChild(p);
    }
    c->scheduleUpdate();
    a->scheduleUpdate();
    b->scheduleUpdate();
    runFrames(2);
    EXPECT_EQ(order, (std::vector<std::string> {"c", "a", "b", "c", "a", "b"}));
}

struct TimerCase {
    float interval;
    std::vector<unsigned long> fires;   // within the first 12 or 120 frames
    int frames;
};

class TimerRule : public EngineFixture, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerRule, FiresOnTheAdvancesOfTheRule)
{
    const TimerCase& c = GetParam();
    Probe* p = Probe::create();
    scene->addChild(p);
    p->schedule(&Probe::tick, c.interval);   // before the first frame
    runFrames(c.frames);
    EXPECT_EQ(p->timer, c.fires);
}

// An interval of 0.04 s is 2.4 frames, so the firings are due at 2.4, 4.8, 7.2, 9.6 and 12 and
// land on 3, 5, 8, 10 and 12: rounding one up does not shift the later ones. An interval of 0
// fires on every frame.
INSTANTIATE_TEST_SUITE_P(Intervals, TimerRule,
                         ::testing::Values(TimerCase {0.04f, {3, 5, 8, 10, 12}, 12},
                                           TimerCase {1.0f, {60, 120}, 120},
                                           TimerCase {0.1f, {6, 12, 18}, 18},
                                           TimerCase {0.0f, {1, 2, 3}, 3}));

// Over a million frames each timer fires on exactly the advances the rule gives for its decimal
// interval, however far the float is from it (0.1f is slightly more than 0.1, 0.7f slightly less).
TEST_F(SchedulerTest, TimersKeepToTheRuleOverAMillionFrames)
{
    const double intervals[] = {0.1, 0.04, 0.7, 0.3, 2.5, 0.05};
    std::vector<Probe*> probes;
    for (const double interval : intervals) {
        Probe* p = Probe::create();
        scene->addChild(p);
        p->schedule(&Probe::tick, static_cast<float>(interval));
        probes.push_back(p);
    }
    constexpr unsigned long kFrames = 1000000;
    runFrames(kFrames);
    for (std::size_t k = 0; k < probes.size(); ++k) {
        std::vector<unsigned long> expected;
        for (unsigned long n = 1;; ++n) {
            // Taking off 1e-6 stops a product that should be whole, such as 60 * n * 0.1, from
            // being rounded up a frame by floating-point error. It cannot hide a real fraction: of
            // these intervals only 0.04 gives any, and they are multiples of 0.2.
            const auto frame = static_cast<unsigned long>(std::ceil(60.0 * n * intervals[k] - 1e-6));
            if (frame > kFrames)
                break;
            expected.push_back(frame);
        }
        const std::vector<unsigned long>& fired = probes[k]->timer;
        // Stops at the end of the shorter list, so a timer that merely ended early passes the
        // second check; comparing the sizes catches that.
        const auto late = std::mismatch(fired.begin(), fired.end(), expected.begin(), expected.end());
        EXPECT_EQ(fired.size(), expected.size()) << intervals[k];
        EXPECT_TRUE(late.first == fired.end()) << intervals[k] << " s: firing " << (late.first - fired.begin()) + 1
                                               << " on frame " << *late.first << " instead of " << *late.second;
    }
}

TEST_F(SchedulerTest, ScheduledDuringAFrameFirstAdvancesInTheNext)
{
    Probe* p = Probe::create();
    scene->addChild(p);
    runFrames(5);
    p->schedule(&Probe::tick, 0.1f);   // between frames 5 and 6: active from frame 6
    p->scheduleOnce(&Probe::fireOnce, 0.05f);
    // Runs up to frame 17. The 0.1 s timer counts six frames from frame 6 on, giving 11 and 17;
    // the 0.05 s one counts three, giving 8 and nothing after.
    runFrames(12);
    EXPECT_EQ(p->timer, (std::vector<unsigned long> {11, 17}));
    EXPECT_EQ(p->once, (std::vector<unsigned long> {8}));
}

TEST_F(SchedulerTest, SchedulingTwiceOnlyUpdatesTheInterval)
{
    Probe* p = Probe::create();
    scene->addChild(p);
    p->schedule(&Probe::tick, 1.0f);
    // Only the new interval counts: 0.1 s gives frames 6 and 12, while the first 1.0 s would leave
    // the list empty until frame 60.
    p->schedule(&Probe::tick, 0.1f);
    runFrames(12);
    EXPECT_EQ(p->timer, (std::vector<unsigned long> {6, 12}));
}

TEST_F(SchedulerTest, NodeOutsideTheSceneWaitsUntilItEnters)
{
    engine::Ref<Probe> p = Probe::create();
    p->scheduleUpdate();
    p->schedule(&Probe::tick, 0.05f);
    runFrames(10);
    EXPECT_TRUE(p->steps.empty());
    EXPECT_TRUE(p->timer.empty());
    // No time is made up for the ten frames outside: 0.05 s is three frames, counted from frame
    // 11, so the timer first fires on 13.
    scene->addChild(p.get());   // enters between frames 10 and 11
    runFrames(3);
    EXPECT_EQ(p->steps, (std::vector<unsigned long> {11, 12, 13}));
    EXPECT_EQ(p->timer, (std::vector<unsigned long> {13}));
}

TEST_F(SchedulerTest, PausedNodeStopsOnlyItself)
{
    Probe* parent = Probe::create();
    Probe* child = Probe::create();
    scene->addChild(parent);
    parent->addChild(child);
    parent->scheduleUpdate();
    child->scheduleUpdate();
    runFrames(2);
    parent->pause();
    // Frames 3 to 5 step the child alone: pausing a node does not pass down to its children.
    runFrames(3);
    parent->resume();
    runFrames(1);
    EXPECT_EQ(parent->steps, (std::vector<unsigned long> {1, 2, 6}));
    EXPECT_EQ(child->steps.size(), 6u);
}

TEST_F(SchedulerTest, EnginePauseStopsEverythingButKeepsPausedNodesPaused)
{
    Probe* a = Probe::create();
    Probe* b = Probe::create();
    scene->addChild(a);
    scene->addChild(b);
    a->scheduleUpdate();
    b->scheduleUpdate();
    b->pause();
    // The frame counter runs on during the engine's pause, so after three still frames a's first
    // step is on frame 4. Resuming the engine leaves b's own pause in place.
    engine().pause();
    runFrames(3);
    EXPECT_TRUE(a->steps.empty());
    EXPECT_EQ(renderer.framesDrawn(), 3u);   // frames are still drawn
    engine().resume();
    runFrames(1);
    EXPECT_EQ(a->steps, (std::vector<unsigned long> {4}));
    EXPECT_TRUE(b->steps.empty());
}

// A step that removes its own node runs to its end; the node gets no further callback.
struct SelfRemover : engine::Node {
    int steps = 0;
    bool finished = false;
    void update(float) override
    {
        ++steps;
        removeFromParent(true);
        // Still alive here: the engine holds a reference during the callback.
        setPosition(1, 2);
        finished = position() == engine::Point(1, 2);
    }
};

TEST_F(SchedulerTest, StepRemovingItsOwnNodeKeepsRunningToItsEnd)
{
    engine::Ref<SelfRemover> node = engine::makeAutoreleased<SelfRemover>();
    scene->addChild(node.get());
    node->scheduleUpdate();
    Probe* later = Probe::create();
    scene->addChild(later);
    later->scheduleUpdate();
    runFrames(3);
    EXPECT_EQ(node->steps, 1);
    EXPECT_TRUE(node->finished);
    EXPECT_EQ(node->parent(), nullptr);
    EXPECT_EQ(later->steps.size(), 3u);
    EXPECT_EQ(node->refCount(), 1);   // only this test holds it now
}

// A callback removing another node: the removed one gets nothing more in that frame.
struct Remover : engine::Node {
    engine::Node* victim = nullptr;
    void update(float) override
    {
        if (victim)
            victim->removeFromParent(true);
        victim = nullptr;
    }
};

TEST_F(SchedulerTest, RemovedSubtreeGetsNoFurtherCallbackThatFrame)
{
    auto* remover = engine::makeAutoreleased<Remover>();
    Probe* victim = Probe::create();
    Probe* grandchild = Probe::create();
    scene->addChild(remover);
    scene->addChild(victim);
    victim->addChild(grandchild);
    remover->victim = victim;
    // Scheduled before the victim, so its step comes first in frame 1 and the victim's, due in the
    // same frame, must be dropped.
    remover->scheduleUpdate();
    victim->scheduleUpdate();
    grandchild->schedule(&Probe::tick, 0);
    // Removal drops the scene's references, so these keep both probes alive for the checks below.
    engine::Ref<Probe> keepVictim = victim, keepGrandchild = grandchild;
    runFrames(2);
    EXPECT_TRUE(victim->steps.empty());
    EXPECT_TRUE(grandchild->timer.empty());
}

} // namespace
