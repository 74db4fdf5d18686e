/*
 * Sends fingers through a running scene and checks who is told of them, in which order, and what
 * becomes of a held touch when its handler, menu or scene goes away. Touches are queued with a
 * phase and a finger id and delivered when a frame runs, so a test places a change between two
 * phases by running a frame on either side of it. Recorder nodes append what they receive to one
 * shared log, which makes the order across nodes visible, while menu buttons report through
 * callbacks that append to a list of calls. A test then compares the log or the list with the
 * exact sequence it expects.
 */
#include "support/EngineFixture.h"

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

namespace {

using game_test::EngineFixture;
using namespace engine;

// A node that logs what it is given; targeted or multi-touch. Any node kind can handle touches.
template <class Base>
struct RecorderOf : Base {
    std::string name;
    // Borrowed from the caller and dereferenced without a check by each logging method, so make()
    // sets it before touches are enabled.
    std::vector<std::string>* log = nullptr;
    // The answer touchBegan() gives. With false the touch stays unclaimed and goes on to the
    // multi-touch layers, even if the recorder was set to swallow.
    bool claims = true;
    std::string leaveOn;   // a phase in which it removes itself
    // Logs first and removes afterwards, so the phase that triggers the removal stands ahead of
    // what the removal causes. With leaveOn set to "moved" the log reads "self moved 1", "self
    // cancelled 1", "self exit".
    void note(const std::string& what, int id)
    {
        log->push_back(name + " " + what + " " + std::to_string(id));
        if (what == leaveOn)
            this->removeFromParent(true);
    }
    bool touchBegan(const Touch& t) override
    {
        note("began", t.id);
        return claims;
    }
    void touchMoved(const Touch& t) override { note("moved", t.id); }
    void touchEnded(const Touch& t) override { note("ended", t.id); }
    void touchCancelled(const Touch& t) override { note("cancelled", t.id); }
    // The set variants log how many touches came in one call and not their ids. Two fingers
    // delivered together give one entry ending in 2; delivered separately they would give two
    // entries ending in 1.
    void touchesBegan(const std::vector<Touch>& ts) override
    {
        log->push_back(name + " set-began " + std::to_string(ts.size()));
    }
    void touchesMoved(const std::vector<Touch>& ts) override
    {
        log->push_back(name + " set-moved " + std::to_string(ts.size()));
    }
    void touchesEnded(const std::vector<Touch>& ts) override
    {
        log->push_back(name + " set-ended " + std::to_string(ts.size()));
    }
    // Logs before handing over to the base, so anything the base class sent from its own onExit()
    // would appear after the exit entry. The tests expect a cancel before that entry, which means
    // it has to arrive before the node starts to leave.
    void onExit() override
    {
        log->push_back(name + " exit");
        Base::onExit();
    }
    // Sets the routing mode before enabling touches. The recorder comes back autoreleased, so the
    // caller adds it to a parent or keeps it in a Ref.
    static RecorderOf* make(const std::string& name, std::vector<std::string>& log, bool targeted, int priority = 0,
                            bool swallows = true)
    {
        auto* r = makeAutoreleased<RecorderOf>();
        r->name = name;
        r->log = &log;
        r->setTargeted(targeted, priority, swallows);
        r->setTouchEnabled(true);
        return r;
    }
};
using Recorder = RecorderOf<Layer>;
using SpriteRecorder = RecorderOf<Sprite>;   // a picture that is a button of its own

// A 20 × 10 picture for buttons.
Texture* picture(uint8_t shade)
{
    Image image;
    image.width = 20;
    image.height = 10;
    // The shade fills all four channels, alpha included. What the tests measure is the 20 × 10
    // size, from which the touch area follows.
    image.rgba.assign(20 * 10 * 4, shade);
    return Texture::create(image);
}

struct Handlers : Node {
    std::vector<std::string> calls;
    void onA(Node*) { calls.push_back("A"); }
    void onB(Node*) { calls.push_back("B"); }
    // Reads the index from the sender at the moment of the call, so the entry shows whether the
    // toggle had already advanced. The cast requires the sender to be a ToggleButton.
    void onToggle(Node* sender)
    {
        calls.push_back("toggle " + std::to_string(static_cast<ToggleButton*>(sender)->selectedIndex()));
    }
};

class TouchRoutingTest : public EngineFixture {
protected:
    // Places the button by its centre. The normal and the pressed picture are separate sprites, so
    // a test can see which of them is visible. A null fn gives the button an empty callback, as
    // the states of a toggle have.
    ImageButton* button(void (Handlers::*fn)(Node*), float x, float y)
    {
        ImageButton* b = ImageButton::createWithSprites(Sprite::createWithTexture(picture(10)),
                                                        Sprite::createWithTexture(picture(200)), nullptr,
                                                        fn ? MemberCall(handlers.get(), fn) : MemberCall());
        b->setPosition(x, y);
        return b;
    }
    // Held by the fixture and outside the scene, so the target of the callbacks and its recorded
    // calls outlive a menu or scene that a test removes.
    Ref<Handlers> handlers = makeAutoreleased<Handlers>();
    std::vector<std::string> log;
};

// None of the three swallows, so the touch visits them all and the log shows the full order. The
// end follows the same order as the beginning.
TEST_F(TouchRoutingTest, LowerPriorityFirstThenFrontToBackAmongEquals)
{
    scene->addChild(Recorder::make("back", log, true, 0, false));
    scene->addChild(Recorder::make("front", log, true, 0, false));
    // Its z order of -5 would put it last if drawing order alone decided; priority -10 has to
    // outweigh that.
    scene->addChild(Recorder::make("urgent", log, true, -10, false), -5);   // drawn first, asked first
    tap(100, 100);
    EXPECT_EQ(log, (std::vector<std::string> {"urgent began 1", "front began 1", "back began 1", "urgent ended 1",
                                              "front ended 1", "back ended 1"}));
}

// Both targeted recorders claim and swallow. The front one was added last, is asked first, and so
// keeps the touch from "back" as well as from "multi".
TEST_F(TouchRoutingTest, SwallowedTouchGoesNoFurtherNorToMultiTouchLayers)
{
    scene->addChild(Recorder::make("multi", log, false));
    scene->addChild(Recorder::make("back", log, true));
    scene->addChild(Recorder::make("front", log, true));
    tap(100, 100);
    EXPECT_EQ(log, (std::vector<std::string> {"front began 1", "front ended 1"}));
}

TEST_F(TouchRoutingTest, UnclaimedTouchesReachMultiTouchLayersAsOneSet)
{
    // Left at the default of swallowing, which must have no effect as long as the touch is not
    // claimed.
    Recorder* passive = Recorder::make("passive", log, true);
    passive->claims = false;
    scene->addChild(Recorder::make("multi", log, false));
    scene->addChild(passive);
    const Touch two[2] = {{1, {10, 10}}, {2, {20, 20}}};
    // Both fingers go into one queue call. The targeted recorder is asked about each finger on its
    // own, and what it refuses is gathered into a single set of two.
    engine().queueTouches(TouchPhase::Began, two, 2);
    runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string> {"passive began 1", "passive began 2", "multi set-began 2"}));
}

TEST_F(TouchRoutingTest, MenuActivatesOnEndInsideWithThePressedPictureWhileDown)
{
    ImageButton* a = button(&Handlers::onA, 100, 100);
    scene->addChild(Menu::create({a}));
    touch(TouchPhase::Began, 1, 105, 102);
    runFrames(1);
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(a->pressedImage()->isVisible());
    EXPECT_FALSE(a->normalImage()->isVisible());
    touch(TouchPhase::Moved, 1, 300, 300);   // off the button: unselected
    runFrames(1);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(a->normalImage()->isVisible());
    // The finger lifts outside the button that it pressed, so no callback may run.
    touch(TouchPhase::Ended, 1, 300, 300);
    runFrames(1);
    EXPECT_TRUE(handlers->calls.empty());
    tap(109, 104);   // inside the 20 × 10 picture centred on (100, 100)
    tap(123, 123);   // inside the 48 × 48 touch area around it
    tap(125, 100);   // just outside
    tap(100, 76);    // the area's bottom edge is in, its top edge out
    tap(100, 124);
    // The area runs from 76 up to but not including 124 on both axes. So (109, 104), (123, 123)
    // and (100, 76) count, while x = 125 and y = 124 miss.
    EXPECT_EQ(handlers->calls, (std::vector<std::string> {"A", "A", "A"}));
}

// Two buttons share one spot, one in each menu, so the recorded letter tells which menu won the
// touch.
TEST_F(TouchRoutingTest, DialogMenuGetsTheTouchBeforeTheMenuUnderItAlsoAfterARebuild)
{
    Layer* screen = Layer::create();
    scene->addChild(screen);
    screen->addChild(Menu::create({button(&Handlers::onA, 100, 100)}));
    Layer* dialog = Layer::create();
    scene->addChild(dialog);
    dialog->addChild(Menu::create({button(&Handlers::onB, 100, 100)}));
    tap(100, 100);
    // The screen rebuilds its menu while the dialog is up: registered later, still drawn under.
    screen->removeAllChildren(true);
    // If the time of registration decided, this newer menu would be asked first and the second
    // entry would be "A". The expected "B" shows that the place in the drawing order decides.
    screen->addChild(Menu::create({button(&Handlers::onA, 100, 100)}));
    tap(100, 100);
    EXPECT_EQ(handlers->calls, (std::vector<std::string> {"B", "B"}));
}

TEST_F(TouchRoutingTest, HiddenAncestorSilencesAMenuAndScaleDecidesTheArea)
{
    Layer* holder = Layer::create();
    scene->addChild(holder);
    holder->addChild(Menu::create({button(&Handlers::onA, 100, 100)}));
    holder->setVisible(false);
    tap(100, 100);
    EXPECT_TRUE(handlers->calls.empty());

    ImageButton* everywhere = button(&Handlers::onB, 400, 240);
    // The 20 × 10 picture becomes 20000 × 10000 points, which covers the whole 800 × 480 design
    // area from its centre, so taps next to opposite corners both hit.
    everywhere->setScale(1000);
    ImageButton* nowhere = button(&Handlers::onA, 600, 50);
    nowhere->setScale(0);
    scene->addChild(Menu::create({everywhere, nowhere}));
    tap(1, 1);
    tap(799, 479);
    // Lands on the centre of the button scaled by 0. That one must refuse it, so the large button
    // under the same point gets its third call.
    tap(600, 50);
    EXPECT_EQ(handlers->calls, (std::vector<std::string> {"B", "B", "B"}));
}

// The toggle starts at index 0 and has three states. The first tap reports 1 because the state
// moves on before the callback; the third wraps round to 0.
TEST_F(TouchRoutingTest, ToggleAdvancesItsStateBeforeTheCallback)
{
    ToggleButton* toggle = ToggleButton::create({button(nullptr, 0, 0), button(nullptr, 0, 0), button(nullptr, 0, 0)},
                                                MemberCall(handlers.get(), &Handlers::onToggle));
    toggle->setPosition(200, 200);
    scene->addChild(Menu::create({toggle}));
    tap(200, 200);
    tap(200, 200);
    tap(200, 200);
    EXPECT_EQ(handlers->calls, (std::vector<std::string> {"toggle 1", "toggle 2", "toggle 0"}));
}

// The first tap meets a disabled item in an enabled menu, the second an enabled item in a disabled
// menu. Each must leave the touch unclaimed, which gives the multi-touch layer a began and an
// ended: four entries in all.
TEST_F(TouchRoutingTest, DisabledMenuOrItemClaimsNothing)
{
    ImageButton* a = button(&Handlers::onA, 100, 100);
    Menu* menu = Menu::create({a});
    scene->addChild(menu);
    scene->addChild(Recorder::make("multi", log, false));
    a->setEnabled(false);
    tap(100, 100);
    a->setEnabled(true);
    menu->setEnabled(false);
    tap(100, 100);
    EXPECT_TRUE(handlers->calls.empty());
    EXPECT_EQ(log.size(), 4u);   // both taps fell through to the multi-touch layer
}

// A touch handler replacing the scene: carried out in step 2 of the same frame.
struct Replacer : Layer {
    Ref<Scene> next;
    bool touchBegan(const Touch&) override
    {
        Engine::shared().replaceScene(next.get());
        return true;
    }
};

TEST_F(TouchRoutingTest, SceneReplacedFromATouchHandlerChangesInTheSameFrame)
{
    auto* replacer = makeAutoreleased<Replacer>();
    replacer->next = Scene::create();
    replacer->setTargeted(true);
    replacer->setTouchEnabled(true);
    scene->addChild(replacer);
    // Fetched before the frame runs, because the replacer belongs to the scene that this frame
    // takes away.
    Scene* next = replacer->next.get();
    touch(TouchPhase::Began, 1, 5, 5);
    // A single frame has to deliver the touch and carry out the replacement; a change put off to
    // the next frame would fail the checks below.
    runFrames(1);
    EXPECT_EQ(engine().runningScene(), next);
    EXPECT_FALSE(scene->isRunning());
}

} // namespace

// Removes a node from a timer, as a screen's countdown would.
struct Remover : Node {
    Node* victim = nullptr;
    void fire(float) { victim->removeFromParent(true); }
};

// The menu claimed the touch for a button that then disappears. It must drop that button and still
// follow the finger to the other one, where lifting activates "B".
TEST_F(TouchRoutingTest, ButtonRemovedByATimerWhileHeldIsNeverTouchedAgain)
{
    ImageButton* a = button(&Handlers::onA, 100, 100);
    scene->addChild(Menu::create({a, button(&Handlers::onB, 300, 100)}));
    auto* remover = makeAutoreleased<Remover>();
    remover->victim = a;
    scene->addChild(remover);
    touch(TouchPhase::Began, 1, 100, 100);
    runFrames(1);
    remover->scheduleOnce(&Remover::fire, 1 / 60.0);
    runFrames(3);   // removed in the next frame and dropped by the parent at its drain
    touch(TouchPhase::Moved, 1, 110, 100);   // where the button was
    runFrames(1);
    // Slides the same finger onto the second button, which did not see the touch begin.
    touch(TouchPhase::Moved, 1, 300, 100);
    runFrames(1);
    touch(TouchPhase::Ended, 1, 300, 100);
    runFrames(1);
    EXPECT_EQ(handlers->calls, (std::vector<std::string> {"B"}));
}

TEST_F(TouchRoutingTest, AnyNodeIsATargetedHandlerInItsPlaceInTheDrawingOrder)
{
    // The battle's scope buttons: pictures that claim and swallow at priority 0, drawn inside a
    // layer that is itself a targeted handler, under a layer drawn later.
    scene->addChild(Recorder::make("multi", log, false));
    Recorder* back = Recorder::make("back", log, true, 0, false);
    scene->addChild(back);
    // A child is drawn over its parent, so the button is asked before "back". It swallows the
    // touch, which is why neither "back" nor "multi" appears in the log, while "front" let the
    // touch through.
    back->addChild(SpriteRecorder::make("button", log, true, 0, true));
    scene->addChild(Recorder::make("front", log, true, 0, false));
    // Enabled for touches but without a parent. The Ref keeps it alive, so its silence comes from
    // being outside the scene and not from being gone.
    Ref<Sprite> idle = SpriteRecorder::make("idle", log, true, 0, true);   // never enters the scene
    tap(100, 100);
    EXPECT_EQ(log, (std::vector<std::string> {"front began 1", "button began 1", "front ended 1", "button ended 1"}));
    EXPECT_FALSE(idle->isRunning());
}

// Four ways of losing a held touch, each in a scene of its own. The handler must hear a cancel in
// all of them, and before its exit where it has one.
TEST_F(TouchRoutingTest, HandlerLeavingWhileItHoldsATouchGetsItsCancelFirst)
{
    enum class Leave { ParentRemoved, TouchDisabled, SceneReplaced, SceneFaded };
    for (Leave how : {Leave::ParentRemoved, Leave::TouchDisabled, Leave::SceneReplaced, Leave::SceneFaded}) {
        SCOPED_TRACE(static_cast<int>(how));
        log.clear();
        Scene* home = Scene::create();
        engine().replaceScene(home);
        home->addChild(Recorder::make("multi", log, false));
        Layer* holder = Layer::create();
        home->addChild(holder);
        SpriteRecorder* held = SpriteRecorder::make("held", log, true);
        holder->addChild(held);
        // The replacement takes effect in this frame. It also brings exit entries from the
        // previous round's scene, which the clear that follows throws away.
        runFrames(1);
        log.clear();   // the last round's scene has gone now
        touch(TouchPhase::Began, 1, 50, 50);
        runFrames(1);

        Scene* next = Scene::create();
        next->addChild(Recorder::make("next", log, false));
        switch (how) {
        // Removes the parent and not the handler itself, so the cancel has to reach a node further
        // down the removed branch.
        case Leave::ParentRemoved: holder->removeFromParent(true); break;
        // The node stays in the scene here, so its expected log ends with the cancel and has no
        // exit.
        case Leave::TouchDisabled: held->setTouchEnabled(false); break;
        case Leave::SceneReplaced: engine().replaceScene(next); break;
        case Leave::SceneFaded: engine().replaceScene(next, 0.1); break;
        }
        // Ten frames of a sixtieth of a second outlast the 0.1 second fade, which takes about six,
        // so the old scene is gone in the last case too.
        for (int i = 0; i < 10; ++i)
            runFrames(1);
        // The finger goes on and lifts: nobody hears of it any more, in either scene.
        touch(TouchPhase::Moved, 1, 60, 60);
        touch(TouchPhase::Ended, 1, 60, 60);
        runFrames(1);
        // The scene exits in drawing order: the multi-touch layer before the held button.
        const std::vector<std::string> expected[] = {
            {"held began 1", "held cancelled 1", "held exit"},
            {"held began 1", "held cancelled 1"},
            {"held began 1", "multi exit", "held cancelled 1", "held exit"},
            {"held began 1", "multi exit", "held cancelled 1", "held exit"},
        };
        // The enumerators index the expected logs, so both must keep the same order.
        EXPECT_EQ(log, expected[static_cast<int>(how)]);
    }
}

TEST_F(TouchRoutingTest, NewSceneSeesOnlyFingersThatBeganInIt)
{
    scene->addChild(Recorder::make("old", log, false));
    touch(TouchPhase::Began, 1, 10, 10);   // seen by the old scene's multi-touch layer
    runFrames(1);
    Scene* next = Scene::create();
    next->addChild(Recorder::make("new", log, false));
    engine().replaceScene(next);
    runFrames(1);
    // Drops what the old scene logged while it saw the finger and left, so that only the new
    // scene's entries are compared.
    log.clear();
    touch(TouchPhase::Moved, 1, 20, 20);
    touch(TouchPhase::Ended, 1, 20, 20);
    touch(TouchPhase::Ended, 7, 20, 20);   // a finger no one ever saw begin
    runFrames(1);
    // Reusing id 1 shows that the end ignored above still closed the finger: a fresh began with
    // that id is accepted.
    tap(30, 30, 1);                        // the same id, down again in the new scene
    EXPECT_EQ(log, (std::vector<std::string> {"new set-began 1", "new set-ended 1"}));
}

// Removal during "moved" leaves a touch open, so a cancel follows it and the later end reaches
// nobody. Removal during "ended" happens when the touch is already over, so no cancel may follow.
TEST_F(TouchRoutingTest, HandlerRemovingItselfIsCancelledOnlyIfTheTouchGoesOn)
{
    struct Row {
        const char* phase;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"moved", {"self began 1", "self moved 1", "self cancelled 1", "self exit"}},
        {"ended", {"self began 1", "self moved 1", "self ended 1", "self exit"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.phase);
        log.clear();
        Recorder* self = Recorder::make("self", log, true);
        self->leaveOn = row.phase;
        scene->addChild(self);
        touch(TouchPhase::Began, 1, 10, 10);
        runFrames(1);
        touch(TouchPhase::Moved, 1, 20, 20);
        runFrames(1);
        touch(TouchPhase::Ended, 1, 20, 20);
        runFrames(1);
        EXPECT_EQ(log, row.expected);
    }
}

// The button is pressed first and one thing is changed while the finger is down. Activation
// therefore has to be decided by the state at the end of the touch, not by the state when it
// began.
TEST_F(TouchRoutingTest, EndActivatesOnlyWhatIsStillEnabledAndVisible)
{
    enum class Change { None, MenuDisabled, MenuHidden, AncestorHidden, ItemHidden, ItemDisabled };
    for (Change change : {Change::None, Change::MenuDisabled, Change::MenuHidden, Change::AncestorHidden,
                          Change::ItemHidden, Change::ItemDisabled}) {
        SCOPED_TRACE(static_cast<int>(change));
        handlers->calls.clear();
        Layer* holder = Layer::create();
        scene->addChild(holder);
        ImageButton* a = button(&Handlers::onA, 100, 100);
        Menu* menu = Menu::create({a});
        holder->addChild(menu);
        touch(TouchPhase::Began, 1, 100, 100);
        runFrames(1);
        // Without a real press the rounds that expect no call would pass for the wrong reason, so
        // the test stops here.
        ASSERT_TRUE(a->isSelected());
        switch (change) {
        case Change::None: break;
        case Change::MenuDisabled: menu->setEnabled(false); break;
        case Change::MenuHidden: menu->setVisible(false); break;
        case Change::AncestorHidden: holder->setVisible(false); break;
        case Change::ItemHidden: a->setVisible(false); break;
        case Change::ItemDisabled: a->setEnabled(false); break;
        }
        touch(TouchPhase::Ended, 1, 100, 100);
        runFrames(1);
        EXPECT_EQ(handlers->calls, change == Change::None ? std::vector<std::string> {"A"} : std::vector<std::string> {});
        // The button must drop its pressed state even in the rounds where no callback runs.
        EXPECT_FALSE(a->isSelected());
        // Takes this round's menu away, since the next round puts its button on the same spot.
        holder->removeFromParent(true);
    }
}

namespace {

// The overlay is asked before the running scene among equal priorities, lets through what it does
// not swallow, stays through a scene change and goes with reset.
TEST_F(TouchRoutingTest, OverlayIsAskedFirstAndOutlivesSceneChanges)
{
    Ref<Scene> overlay = Scene::create();
    Recorder* top = Recorder::make("overlay", log, true, 0, false);
    overlay->addChild(top);
    engine().setOverlay(overlay.get());
    EXPECT_TRUE(top->isRunning());
    // A z order of 100 lifts the recorder within its own scene but must not lift it above the
    // overlay.
    scene->addChild(Recorder::make("scene", log, true, 0, false), 100);
    tap(100, 100);
    EXPECT_EQ(log, (std::vector<std::string> {"overlay began 1", "scene began 1", "overlay ended 1", "scene ended 1"}));

    log.clear();
    engine().replaceScene(Scene::create());
    runFrames(1);
    tap(100, 100);
    EXPECT_EQ(log, (std::vector<std::string> {"scene exit", "overlay began 1", "overlay ended 1"}));

    log.clear();
    // The scene put in above holds no recorder, so the overlay's exit is the one entry that reset
    // can produce.
    engine().reset();
    EXPECT_EQ(engine().overlay(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string> {"overlay exit"}));
}

} // namespace

namespace {

// Small pictures take touches over 48 × 48 points about their centre; two neighbours whose grown
// areas would overlap split the gap between their pictures; a button scaled by 0 takes none.
TEST_F(TouchRoutingTest, SmallButtonsTakeTouchesOverAMinimumAreaAndNeighboursSplitTheGap)
{
    ImageButton* a = button(&Handlers::onA, 100, 100);   // picture 90 .. 110 × 95 .. 105
    ImageButton* b = button(&Handlers::onB, 130, 100);   // picture 120 .. 140
    ImageButton* hidden = button(&Handlers::onToggle, 100, 200);
    hidden->setScale(0);
    Menu* menu = Menu::create({a, b, hidden});
    scene->addChild(menu);
    // Grown to 48 points, the areas would span x 76 .. 124 and 106 .. 154 and overlap. The gap
    // between the pictures runs from 110 to 120, so both stop at its middle, 115, and each is 39
    // wide. The height keeps its full 48, from 76 to 124.
    EXPECT_EQ(menu->touchArea(a), Rect(76, 76, 39, 48));
    EXPECT_EQ(menu->touchArea(b), Rect(115, 76, 39, 48));
    EXPECT_EQ(a->contentSize(), Size(20, 10)) << "the picture does not grow";
    struct Tap {
        float x, y;
        const char* call;   // null: none
    };
    // 114.5 and 115.5 lie on either side of the split at 115. The taps without a call miss on the
    // left at 75, on the right at 155 and above at y = 125; the last one hits the centre of the
    // button scaled by 0.
    for (const Tap& t : {Tap {77, 123, "A"}, Tap {114.5f, 100, "A"}, Tap {115.5f, 100, "B"}, Tap {153, 77, "B"},
                         Tap {75, 100, nullptr}, Tap {155, 100, nullptr}, Tap {100, 125, nullptr}, Tap {100, 200, nullptr}}) {
        handlers->calls.clear();
        tap(t.x, t.y);
        EXPECT_EQ(handlers->calls, t.call ? std::vector<std::string> {t.call} : std::vector<std::string> {})
            << t.x << ", " << t.y;
    }
}

} // namespace
