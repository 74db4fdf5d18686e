/*
 * Drives sprite playback with a hand-moved clock, so that timing is exact and repeatable. The
 * frame counter feeds the platform clock; Tick advances it and then runs the sprite's update,
 * which times steps from that clock rather than from the delta it is passed. At the end of an
 * action, playback loops, holds the last step or moves to the next queued action. Further tests
 * cover action changes, orientation, collide rectangles and updates driven by the engine itself.
 */
#include "SpriteFixture.h"

#include "engine/Engine.h"
#include "engine/core/Platform.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace {

using spx_test::File;

// The headless host's clock: floor(f · 1000 / 60) ms after f frames.
class SPX_Playback : public spx_test::SpriteFixture {
protected:
    void SetUp() override
    {
        // Truncation makes frames 16 or 17 ms apart, yet six frames are exactly 100 ms from any
        // start.
        engine::Platform::shared().setClock([this] { return static_cast<uint32_t>(frame * 1000 / 60); });
    }
    void TearDown() override
    {
        // The installed clock captures this fixture, so it must be replaced before the fixture is
        // destroyed.
        engine::Platform::shared().useRealClock();
        SpriteFixture::TearDown();
    }
    // One engine frame of the sprite: the clock moves on, then the per-frame step runs.
    void Tick(SPX_Sprite& sprite)
    {
        ++frame;
        sprite.updateSpx(1.0f / 60);
    }
    // The frames (counted from the first update) on which the sequence position changed.
    std::vector<long> StepFrames(SPX_Sprite& sprite, long frames)
    {
        std::vector<long> out;
        sprite.updateSpx(1.0f / 60);
        const long start = frame;
        for (long i = 0; i < frames; ++i) {
            const int before = sprite.GetSequenceIndex();
            Tick(sprite);
            if (sprite.GetSequenceIndex() != before)
                out.push_back(frame - start);
        }
        return out;
    }
    File Walk(int delay)
    {
        File f = spx_test::soldier();
        for (auto& action : f.actions)
            for (auto& item : action.items)
                item.delay = delay;
        return f;
    }

    long frame = 0;
};

TEST_F(SPX_Playback, StepsLastTheirDelayRoundedUpToWholeFrames)
{
    struct Case {
        int delay;
        unsigned extra;
        std::vector<long> steps;
    };
    // Starting at frame 7 (116 ms), 180 ms are not up at frame 17 (283 ms) but are at frame 18
    // (300 ms), hence 11. Timing restarts on the frame that steps, so lateness is not carried
    // over: 40 ms gives 3, 6, 9, not 3, 5, 8.
    const Case cases[] = {
        {100, 80, {11, 22, 33}},   // 180 ms is 10.8 frames
        {100, 0, {6, 12, 18}},     // 100 ms is exactly 6 frames
        {0, 0, {1, 2, 3}},         // no delay: one step every frame
        {40, 0, {3, 6, 9}},        // 40 ms is 2.4 frames
    };
    for (const Case& c : cases) {
        frame = 7;   // any start
        auto sprite = Make(Walk(c.delay));
        sprite->SetDelay(c.extra);
        EXPECT_EQ(sprite->GetSequenceFrameDelay(), c.delay + c.extra);
        EXPECT_EQ(StepFrames(*sprite, c.steps.back()), c.steps) << c.delay << " + " << c.extra;
    }
}

TEST_F(SPX_Playback, AtMostOneStepPerFrameAndTheClockMayWrap)
{
    auto sprite = Make(Walk(100));
    sprite->updateSpx(0);
    frame += 60 * 60;   // a minute without frames
    // However much time has passed, one update makes one step and timing restarts from now, so the
    // next frame, about 17 ms later, makes none.
    Tick(*sprite);
    EXPECT_EQ(sprite->GetSequenceIndex(), 1);
    Tick(*sprite);
    EXPECT_EQ(sprite->GetSequenceIndex(), 1);

    auto wrapping = Make(Walk(100));
    // This is 64 ms before the 32-bit clock wraps to 0. Unsigned subtraction still gives 64 + 16 =
    // 80 and 64 + 36 = 100.
    wrapping->Update(0xFFFFFFC0u);
    wrapping->Update(0x00000010u);   // 80 ms later
    EXPECT_EQ(wrapping->GetSequenceIndex(), 0);
    wrapping->Update(0x00000024u);   // 100 ms later
    EXPECT_EQ(wrapping->GetSequenceIndex(), 1);
}

TEST_F(SPX_Playback, LoopingReportsPlayEndForOneStepAfterEachWrap)
{
    // With no delay even the first update moves on, so the list begins at step 1. The end is
    // reported while step 0 shows after a wrap and is cleared by the next step.
    auto sprite = Make(Walk(0));
    std::vector<int> shown;
    std::vector<bool> ends;
    for (int i = 0; i < 7; ++i) {
        Tick(*sprite);
        shown.push_back(sprite->GetSequenceIndex());
        ends.push_back(sprite->IsPlayEnd());
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1, 2, 0, 1}));
    EXPECT_EQ(ends, (std::vector<bool>{false, false, true, false, false, true, false}));
}

TEST_F(SPX_Playback, OnlyPlayHoldsTheLastStepUntilTheActionChanges)
{
    auto sprite = Make(Walk(0));
    // The last step first shows on the second update without the end being reported; that comes on
    // the third, once the step has had its own time.
    sprite->setOnlyPlay();
    std::vector<int> shown;
    std::vector<bool> ends;
    for (int i = 0; i < 5; ++i) {
        Tick(*sprite);
        shown.push_back(sprite->GetSequenceIndex());
        ends.push_back(sprite->IsPlayEnd());
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 2, 2, 2}));
    EXPECT_EQ(ends, (std::vector<bool>{false, false, true, true, true}));

    // Forcing a restart of the current action also ends the hold: three more updates give 1, 2, 0
    // instead of staying at 2.
    sprite->SetAction(0, true);
    EXPECT_EQ(sprite->GetSequenceIndex(), 0);
    EXPECT_FALSE(sprite->IsPlayEnd());
    Tick(*sprite);
    Tick(*sprite);
    Tick(*sprite);
    EXPECT_EQ(sprite->GetSequenceIndex(), 0);   // looping again
}

TEST_F(SPX_Playback, ChangingTheActionRestartsAndIgnoresWhatNamesNothing)
{
    File f = spx_test::soldier();
    f.frames[2].x2 = 40;   // the stand frame is wider
    f.actions.push_back({"empty", 1, {}});
    auto sprite = Make(f);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->contentSize(), engine::Size(16, 16));

    sprite->SetSequenceIndex(2);
    sprite->SetAction(0);                     // the current action: only the content size
    EXPECT_EQ(sprite->GetSequenceIndex(), 2);
    EXPECT_EQ(sprite->contentSize(), engine::Size(48, 16));   // step 2 shows frame 2
    sprite->SetAction(0, true);
    EXPECT_EQ(sprite->GetSequenceIndex(), 0);
    EXPECT_EQ(sprite->contentSize(), engine::Size(16, 16));

    for (int bad : {-1, sprite->GetActionCount(), 2}) {   // 2 has no steps
        // Moving to step 1 first makes a refused call visible: a restart would show step 0.
        sprite->SetSequenceIndex(1);
        sprite->SetAction(bad);
        EXPECT_EQ(sprite->GetAction(), 0) << bad;
        EXPECT_EQ(sprite->GetSequenceIndex(), 1) << bad;
    }
    sprite->SetAction("nothing");
    sprite->SetAction("empty");
    sprite->SetAction("walk");
    // An unknown name, an action without steps and the current action have all left the step
    // alone.
    EXPECT_EQ(sprite->GetSequenceIndex(), 1);
    sprite->SetAction("stand");
    EXPECT_EQ(sprite->GetAction(), 1);
    EXPECT_EQ(sprite->GetSequenceIndex(), 0);
    EXPECT_EQ(sprite->GetSequenceFrameIndex(), 2);
    EXPECT_STREQ(sprite->GetActionName(1), "stand");
    EXPECT_EQ(sprite->GetActionName(3), nullptr);
    EXPECT_EQ(sprite->GetActionName(-1), nullptr);

    sprite->SetAction(0);
    sprite->SetSequenceIndex(3);
    EXPECT_EQ(sprite->GetSequenceIndex(), 0);
    // Stepping back from 0 wraps to the last step without reporting an end.
    sprite->PrevFrame();
    EXPECT_EQ(sprite->GetSequenceIndex(), 2);
    EXPECT_FALSE(sprite->IsPlayEnd());
}

TEST_F(SPX_Playback, SpritesNeedAFirstStepToShow)
{
    File noActions = spx_test::soldier();
    noActions.actions.clear();
    EXPECT_FALSE(Make(noActions));
    File emptyFirst = spx_test::soldier();
    // The second action still has a step, but a new sprite shows action 0 first, so creation
    // fails.
    emptyFirst.actions[0].items.clear();
    EXPECT_FALSE(Make(emptyFirst));
    EXPECT_EQ(SPX_Sprite::create(nullptr), nullptr);
    EXPECT_TRUE(Make(spx_test::soldier()));
}

TEST_F(SPX_Playback, TheQueuePlaysItsActionsInTurn)
{
    auto sprite = Make(Walk(0));
    const int queue[] = {0, 1};
    // The sprite is given a pointer to this local array, which must stay alive while the queue
    // plays.
    sprite->actionQueue = queue;
    sprite->actionQueueCount = 2;
    sprite->actionQueueLoop = true;
    sprite->SetAction(queue[0]);
    std::vector<int> actions;
    for (int i = 0; i < 8; ++i) {
        Tick(*sprite);
        actions.push_back(sprite->GetAction());
    }
    // Walk ends on its third step, stand (one step) on its first, then walk again.
    EXPECT_EQ(actions, (std::vector<int>{0, 0, 1, 0, 0, 0, 1, 0}));
    sprite->actionQueueLoop = false;
    // Four updates finish the round, three for walk and one for stand; then the sprite clears the
    // queue fields itself.
    for (int i = 0; i < 8; ++i)
        Tick(*sprite);
    EXPECT_EQ(sprite->actionQueueCount, 0);
    EXPECT_EQ(sprite->actionQueue, nullptr);
}

TEST_F(SPX_Playback, OrientationStepsAndCodesOutOfRange)
{
    auto sprite = Make(spx_test::soldier());
    sprite->Rotate90Clockwise();
    EXPECT_EQ(sprite->GetTransform(), 5);
    sprite->Rotate90Anticlockwise();
    EXPECT_EQ(sprite->GetTransform(), 0);
    sprite->MirrorHorizontal();
    EXPECT_EQ(sprite->GetTransform(), 2);
    sprite->MirrorVertical();
    EXPECT_EQ(sprite->GetTransform(), 3);
    sprite->SetTransform(8);
    sprite->SetTransform(-1);
    EXPECT_EQ(sprite->GetTransform(), 3);
}

TEST_F(SPX_Playback, CollideRectanglesInTheParentSpace)
{
    auto sprite = Make(spx_test::soldier());
    sprite->setPosition(400, 240);
    sprite->setScale(1.5f);
    ASSERT_EQ(sprite->GetFrameCollideCount(), 2);
    // Stored from 10, 20, 30, 60: origin (415, 240 - 1.5 · 60), size 1.5 · (20, 40).
    EXPECT_EQ(sprite->GetFrameCollideFromIndex(0), engine::Rect(415, 150, 30, 60));
    EXPECT_EQ(sprite->GetFrameCollideFromIndex(-1), engine::Rect());
    EXPECT_EQ(sprite->GetFrameCollideFromIndex(2), engine::Rect());

    sprite->SetTransform(2);   // mirrored about the node: x from -30 to -10
    EXPECT_EQ(sprite->GetFrameCollideFromIndex(0), engine::Rect(355, 150, 30, 60));
    sprite->SetTransform(0);
    sprite->setScaleX(2);
    sprite->setScaleY(1);
    // The axes scale separately: x is 400 + 2 · 10, y is 240 - 60, and the size (20, 40) becomes
    // (40, 40).
    EXPECT_EQ(sprite->GetFrameCollideFromIndex(0), engine::Rect(420, 180, 40, 40));

    // The rectangles follow the step shown: frame 1's second rectangle is 5 wide.
    sprite->setScale(1);
    sprite->NextFrame();
    EXPECT_EQ(sprite->GetFrameCollideFromIndex(1), engine::Rect(400, 236, 5, 4));
}

TEST_F(SPX_Playback, AnimatesOnTheEngineFramesWhileInTheRunningScene)
{
    engine::Engine& eng = engine::Engine::shared();
    eng.reset();
    // This replaces the fixture's clock, since here the engine counts the frames.
    engine::Platform::shared().setClock([&eng] { return static_cast<uint32_t>(eng.frameNumber() * 1000 / 60); });
    auto sprite = Make(Walk(100));
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(sprite.get());
    eng.runWithScene(scene);
    std::vector<unsigned long> steps;
    int last = 0;
    for (int i = 0; i < 40; ++i) {
        eng.frame();
        if (sprite->GetSequenceIndex() != last) {
            steps.push_back(eng.frameNumber());
            last = sprite->GetSequenceIndex();
        }
    }
    // The first update (frame 1) starts the step; 100 ms later, on frame 7, it moves on.
    EXPECT_EQ(steps, (std::vector<unsigned long>{7, 13, 19, 25, 31, 37}));

    sprite->removeFromParent(true);
    // Twenty frames are over 300 ms, enough for three steps if updates still reached the sprite.
    const int held = sprite->GetSequenceIndex();
    for (int i = 0; i < 20; ++i)
        eng.frame();
    EXPECT_EQ(sprite->GetSequenceIndex(), held);
    eng.reset();
}

} // namespace
