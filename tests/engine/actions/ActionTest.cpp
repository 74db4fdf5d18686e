/*
 * Steps the engine frame by frame, 60 to the second, and checks on which advance an action ends,
 * what value it leaves and when the next one takes over. The tests share a fixture whose node is
 * already in the scene, so an action given to it moves with the next frame. Expected frame numbers
 * count from the start of a test, so extra frames before an action would shift them. The later
 * tests turn to lifetime: small node types report their own destruction, which shows whether a
 * running, stored or aimed action keeps a node alive.
 */
#include "support/EngineFixture.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using game_test::EngineFixture;
using namespace engine;

class ActionTest : public EngineFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to come first, because the scene that takes the node is its own.
        EngineFixture::SetUp();
        node = Node::create();
        scene->addChild(node.get());
    }
    // Runs frames until the action ends; returns the advance it ended on (0: never, in limit).
    // Holds the action: the engine lets go of it once it is done.
    int framesUntilDone(Ref<Action> action, int limit = 1000)
    {
        // Runs a frame before it asks, so the smallest answer is 1, even for an action of no
        // length.
        for (int i = 1; i <= limit; ++i) {
            runFrames(1);
            if (action->isDone())
                return i;
        }
        return 0;
    }
    // A counted hold besides the scene's, so a test can still read the node after removal, or drop
    // the hold to let the node go.
    Ref<Node> node;
};

struct EndCase {
    double seconds;
    int advance;
};

class ActionEnd : public ActionTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ActionEnd, EndsOnItsAdvanceWithTheExactEndValue)
{
    const EndCase c = GetParam();
    node->setPosition(0, 0);
    // The target has fractions in both coordinates, so a move that only added up its steps could
    // stop slightly beside it.
    Action* move = node->runAction(MoveTo::create(c.seconds, {100.3f, -7.1f}));
    EXPECT_EQ(framesUntilDone(move), c.advance);
    EXPECT_EQ(node->position(), Point(100.3f, -7.1f));
}

// An action ends on the first advance that reaches its duration: 0.2 s is 12 frames, and 0.07 s is
// 4.2 frames and so ends on the fifth. A duration of zero still takes one advance.
INSTANTIATE_TEST_SUITE_P(Durations, ActionEnd,
                         ::testing::Values(EndCase {0.2, 12}, EndCase {0.07, 5}, EndCase {1.0, 60},
                                           EndCase {1.0 / 60, 1}, EndCase {0.0, 1}));

TEST_F(ActionTest, ToActionsStartFromTheValueAtTheirFirstAdvance)
{
    node->setPosition(0, 0);
    node->runAction(MoveTo::create(0.1, {60, 0}));   // 6 frames
    node->setPosition(30, 0);                         // changed before its first advance
    runFrames(3);
    // Half of the way from 30 to 60. Had the move taken its start when it was run, at 0, the node
    // would be at 30 now.
    EXPECT_FLOAT_EQ(node->position().x, 45);
}

TEST_F(ActionTest, SequencePassesLeftoverTimeToTheNextChild)
{
    // 0.07 s ends on advance 5 with 1/60 − 0.07 + 4/60 left over; the second 0.07 s then ends on
    // advance 9 (ceil(60 · 0.14)), not on 10.
    std::vector<unsigned long> calls;
    Action* first = MoveBy::create(0.07, {10, 0});
    Action* second = MoveBy::create(0.07, {10, 0});
    Action* seq = node->runAction(Sequence::create(
        {first, second, Call::create([&](Node*) { calls.push_back(engine().frameNumber()); })}));
    EXPECT_EQ(framesUntilDone(seq), 9);
    // The call has no length, so it runs in the advance that ends the second move, and only once.
    EXPECT_EQ(calls, (std::vector<unsigned long> {9}));
    // Both moves arrive in full: the time passed on costs neither of them any distance.
    EXPECT_FLOAT_EQ(node->position().x, 20);
}

// An action that notes the frame of its first advance and of its end.
class Probe : public Action {
public:
    // The two counters belong to the caller and have to outlive the action, which writes through
    // the pointers.
    Probe(double seconds, unsigned long* began, unsigned long* ended) : Action(seconds), began_(began), ended_(ended) {}

protected:
    void begin() override { *began_ = Engine::shared().frameNumber(); }
    void progress(double p) override
    {
        // Progress reaches 1 on the last advance, so the frame noted here is the one the action
        // ends on.
        if (p >= 1)
            *ended_ = Engine::shared().frameNumber();
    }

private:
    unsigned long* began_;
    unsigned long* ended_;
};

struct HandOverCase {
    const char* name;
    // A function and not a finished action, because googletest builds the parameters before any
    // fixture is set up; each test then makes its own action while the engine is there.
    std::function<Action*()> before;   // what runs ahead of the probe in the sequence
    unsigned long began;               // the probe's first advance
    unsigned long ended;               // the probe's (0.1 s) last advance
};

// googletest finds this by its name and prints the case by its label; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.name; }

class HandOver : public ActionTest, public ::testing::WithParamInterface<HandOverCase> {};

// A whole number of frames hands over to the next child in the following advance, however its sum
// rounds; a fractional duration hands its leftover to the next child in the same advance.
TEST_P(HandOver, NextChildStartsWhereTheLeftoverSays)
{
    const HandOverCase& c = GetParam();
    unsigned long began = 0, ended = 0;
    node->runAction(Sequence::create({c.before(), makeAutoreleased<Probe>(0.1, &began, &ended)}));
    // Two frames more than expected, so a probe that ends slightly late is reported with its real
    // frame and not as 0, which stands for never.
    runFrames(static_cast<int>(c.ended) + 2);
    EXPECT_EQ(began, c.began);
    EXPECT_EQ(ended, c.ended);
}

INSTANTIATE_TEST_SUITE_P(
    Durations, HandOver,
    ::testing::Values(
        HandOverCase {"Delay1s", [] { return Delay::create(1.0); }, 61, 66},
        HandOverCase {"DelayHalf", [] { return Delay::create(0.5); }, 31, 36},
        HandOverCase {"DelayTenth", [] { return Delay::create(0.1); }, 7, 12},
        HandOverCase {"Delay3s", [] { return Delay::create(3.0); }, 181, 186},
        HandOverCase {"Delay7Frames", [] { return Delay::create(7.0 / 60); }, 8, 13},
        HandOverCase {"Move0_3", [] { return MoveBy::create(0.3, {1, 0}); }, 19, 24},
        HandOverCase {"DelaysOf0_3And0_7", [] { return Sequence::create({Delay::create(0.3), Delay::create(0.7)}); },
                      61, 66},
        HandOverCase {"TenDelaysOfATenth", [] { return Repeat::create(Delay::create(0.1), 10); }, 61, 66},
        HandOverCase {"Delay0_07", [] { return Delay::create(0.07); }, 5, 11},
        HandOverCase {"Delay0_01", [] { return Delay::create(0.01); }, 1, 7},
        HandOverCase {"Delay1_005", [] { return Delay::create(1.005); }, 61, 67}),
    [](const ::testing::TestParamInfo<HandOverCase>& info) { return std::string(info.param.name); });

TEST_F(ActionTest, InstantChildrenRunInTheAdvanceThatReachesThem)
{
    std::vector<unsigned long> calls;
    auto mark = [&](Node*) { calls.push_back(engine().frameNumber()); };
    node->runAction(Sequence::create({Call::create(mark), Delay::create(0.1), Call::create(mark), Hide::create(),
                                      Place::create({5, 6})}));
    runFrames(8);
    // The first call takes no time from the delay, whose 6 frames still end on advance 6. The
    // second call runs in that same advance, whereas an action with a length would begin one later
    // after a whole number of frames.
    EXPECT_EQ(calls, (std::vector<unsigned long> {1, 6}));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->position(), Point(5, 6));
}

TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestChild)
{
    Action* spawn = node->runAction(
        Spawn::create({MoveTo::create(0.1, {10, 10}), ScaleTo::create(0.5, 2.0f), RotateBy::create(0.2, 90)}));
    // The scaling is the longest with 0.5 s, or 30 frames. The move and the turn finish earlier,
    // and their end values must still stand when it is done.
    EXPECT_EQ(framesUntilDone(spawn), 30);
    EXPECT_EQ(node->position(), Point(10, 10));
    EXPECT_EQ(node->scale(), 2.0f);
    EXPECT_EQ(node->rotation(), 90.0f);
}

TEST_F(ActionTest, RepeatForeverKeepsGoingAndRepeatNStops)
{
    int calls = 0;
    node->runAction(Repeat::forever(Sequence::create({Delay::create(0.05), Call::create([&](Node*) { ++calls; })})));
    runFrames(30);
    // A round is 0.05 s, or 3 frames, so 30 frames hold exactly ten; a loss at each restart would
    // show up as a missing call.
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);

    Ref<Node> other = Node::create();
    scene->addChild(other.get());
    Action* three = other->runAction(Repeat::create(MoveBy::create(0.1, {1, 0}), 3));
    // Three rounds of 6 frames, each adding 1 to x, since a relative move starts again from where
    // the last one stopped.
    EXPECT_EQ(framesUntilDone(three), 18);
    EXPECT_FLOAT_EQ(other->position().x, 3);
}

TEST_F(ActionTest, BlinkFiveTimesOverOneSecond)
{
    // Periods of 12 frames: hidden for the first 6 advances of each, shown for the next 6.
    node->runAction(Blink::create(1.0, 5));
    std::string seen;
    // Writes one sign per advance, so the whole pattern can be compared as text.
    for (int i = 1; i <= 60; ++i) {
        runFrames(1);
        seen += node->isVisible() ? 'o' : '-';
    }
    const std::string period = "-----oooooo-";   // advance 6 is t = 0.1, the half period
    EXPECT_EQ(seen.substr(0, 12), period);
    EXPECT_EQ(seen.substr(12, 12), period);
    // By the pattern, advance 60 would open another hidden phase, as advance 12 does. The end of
    // the action overrides that and leaves the node visible.
    EXPECT_EQ(seen.back(), 'o');
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, FadeInIsAtZeroFromTheFirstDrawnFrame)
{
    // Begins at an opacity other than 0, so the 0 below can only come from the action.
    node->setOpacity(200);
    node->runAction(FadeIn::create(0.5));
    EXPECT_EQ(node->opacity(), 0);   // set the moment it is run
    runFrames(1);
    // One of 30 steps is 8.5; the tolerance lets a whole-numbered opacity round either way.
    EXPECT_NEAR(node->opacity(), 255.0 / 30, 1.0);
    runFrames(29);
    EXPECT_EQ(node->opacity(), 255);
}

TEST_F(ActionTest, RotateToThreeSixtyIsAFullTurn)
{
    node->setRotation(0);
    node->runAction(RotateTo::create(1.0, 360));
    runFrames(30);
    // 0 and 360 point the same way, so a turn by the shortest path would not move at all; 180 at
    // half time proves the full circle. The end value is kept as 360 and not wrapped to 0.
    EXPECT_NEAR(node->rotation(), 180, 1e-3);
    runFrames(30);
    EXPECT_EQ(node->rotation(), 360);
}

TEST_F(ActionTest, ActionsOfANodeOutsideTheSceneStartWhenItEnters)
{
    Ref<Node> outside = Node::create();
    outside->runAction(MoveTo::create(0.1, {6, 0}));
    // Longer than the move's 6 frames: if time counted outside the scene, the move would be over
    // before the node enters.
    runFrames(10);
    EXPECT_EQ(outside->position(), Point(0, 0));
    scene->addChild(outside.get());
    runFrames(3);
    EXPECT_FLOAT_EQ(outside->position().x, 3);
}

TEST_F(ActionTest, PausedNodeAndEnginePauseHoldActions)
{
    node->runAction(MoveTo::create(0.1, {6, 0}));
    runFrames(2);
    node->pause();
    runFrames(5);
    EXPECT_FLOAT_EQ(node->position().x, 2);
    // The node runs again before the engine is paused, so the second standstill is due to the
    // engine's pause alone.
    node->resume();
    engine().pause();
    runFrames(5);
    EXPECT_FLOAT_EQ(node->position().x, 2);
    engine().resume();
    // The move covers 1 a frame and stood at 2, so the remaining 4 frames complete it: neither
    // pause used up any of its time.
    runFrames(4);
    EXPECT_EQ(node->position().x, 6);
}

// Sets the caller's flag when it is destroyed, so a test can see the end of a node it no longer
// holds. The flag must outlive the node.
struct Mortal : Node {
    explicit Mortal(bool* dead) : dead_(dead) {}
    ~Mortal() override { *dead_ = true; }
    bool* dead_;
};

TEST_F(ActionTest, RunningActionRetainsItsTargetUntilCleanup)
{
    bool dead = false;
    Node* loose = makeAutoreleased<Mortal>(&dead);
    scene->addChild(loose);
    loose->runAction(MoveBy::create(1.0, {60, 0}));
    loose->removeFromParent(false);   // no cleanup: the action keeps it alive, but it no longer runs
    runFrames(3);
    // Stops the test if the node is gone, because the lines after it use the plain pointer, which
    // counts as no hold.
    ASSERT_FALSE(dead);
    EXPECT_EQ(loose->numberOfRunningActions(), 1u);
    EXPECT_EQ(loose->position(), Point(0, 0));
    // Cleanup drops the action and with it the last hold on the node, so the pointer must not be
    // used from here on.
    loose->cleanup();
    runFrames(1);
    EXPECT_TRUE(dead);
}

TEST_F(ActionTest, CallbackMayRemoveItsOwnNodeMidSequence)
{
    int after = 0;
    node->runAction(Sequence::create({Call::create([](Node* n) { n->removeFromParent(true); }),
                                      Call::create([&](Node*) { ++after; })}));
    // Gives up the test's own hold before the first frame, so once the callback takes the node out
    // of the scene, nothing in the test keeps it alive for the rest of the sequence.
    node.reset();
    runFrames(3);
    EXPECT_EQ(after, 0);   // cleanup stopped the rest of the sequence
}

// A node with a counter that call actions aim at.
struct Counter : Mortal {
    using Mortal::Mortal;
    int calls = 0;
    void count() { ++calls; }
    Ref<Action> keep;   // a repeating call on itself, kept in a counted member
};

// The delay is 6 frames, so the target is called on every sixth advance: 5 times in 30 frames.
Action* everyTenthOfASecond(const MemberCall& call)
{
    return Repeat::forever(Sequence::create({Delay::create(0.1), Call::create(call)}));
}

TEST_F(ActionTest, ACallAimedAtAnotherNodeStopsWhenThatNodeLeaves)
{
    for (const bool cleanup : {true, false}) {
        SCOPED_TRACE(cleanup ? "removed with cleanup" : "removed without cleanup");
        bool dead = false;
        Ref<Counter> aimed = makeAutoreleased<Counter>(&dead);
        scene->addChild(aimed.get());
        // The action runs on the fixture's node and only its call aims at the other one, so
        // removing that one does not stop the action itself.
        Action* calling = node->runAction(everyTenthOfASecond(MemberCall(aimed.get(), &Counter::count)));
        runFrames(30);
        EXPECT_EQ(aimed->calls, 5);
        aimed->removeFromParent(cleanup);
        runFrames(30);
        EXPECT_EQ(aimed->calls, 5) << "a removed node is not called";
        scene->addChild(aimed.get());
        runFrames(6);
        // Exactly one more after 6 frames: the calls due during the absence are dropped, not made
        // up for.
        EXPECT_EQ(aimed->calls, 6) << "back in the scene, it is called again";
        aimed->removeFromParent(true);
        aimed.reset();
        runFrames(1);
        EXPECT_TRUE(dead) << "the call action does not keep its node alive";
        runFrames(30);   // and never reaches the freed node
        // Ends this round's action, which would otherwise go on running on the shared node through
        // the next round.
        node->stopAction(calling);
    }
}

TEST_F(ActionTest, ANodeKeepingARepeatingCallOnItselfIsFreedWhenItLeaves)
{
    for (const bool ran : {true, false}) {
        SCOPED_TRACE(ran ? "after it ran" : "never run");
        bool dead = false;
        auto* self = makeAutoreleased<Counter>(&dead);
        // The node holds the action and the action aims back at the node. If the call counted its
        // target, the two would keep each other alive and the node would never be freed.
        self->keep = everyTenthOfASecond(MemberCall(self, &Counter::count));
        scene->addChild(self);
        if (ran)
            self->runAction(self->keep.get());
        runFrames(12);
        // 12 frames make two calls; an action that is only stored, and never run, makes none.
        EXPECT_EQ(self->calls, ran ? 2 : 0);
        self->removeFromParent(true);
        runFrames(1);
        EXPECT_TRUE(dead);
    }
}

} // namespace
