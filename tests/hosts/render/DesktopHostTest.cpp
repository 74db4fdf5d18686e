// The desktop host in a real window (run under a virtual X server): the reference scene on screen,
// wall-clock pacing, and window events turned into touches, tilt and the background hooks.
#include "GLTestSupport.h"
#include "ReferenceScene.h"

#include "hosts/common/AimControl.h"
#include "hosts/desktop/DesktopHost.h"
#include "hosts/headless/OffscreenContext.h"

#include "engine/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/ReleasePool.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"

#include "support/TempDir.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <tuple>

namespace {

using engine::Image;
using engine::Point;
using engine::TouchPhase;

struct SeenTouch {
    TouchPhase phase;
    int id;
    Point at;
};

void pushKey(Uint32 type, SDL_Keycode key)
{
    SDL_Event e {};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void pushMouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event e {};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON(button);
    } else {
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y)
{
    SDL_Event e {};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

// Window events the tests push carry this mark; the X server's own focus and state changes come
// at moments a busy machine decides, and the probe keeps them out of its timeline.
constexpr Sint32 kPushedByTheTest = 0x5eed;

void pushWindowEvent(Uint8 what)
{
    SDL_Event e {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = kPushedByTheTest;
    SDL_PushEvent(&e);
}

// Drops the focus and visibility changes the test did not push: a late focus change of the virtual
// server would otherwise release the held keys in the middle of the probe's script.
int onlyPushedWindowStates(void*, SDL_Event* event)
{
    if (event->type != SDL_WINDOWEVENT || event->window.data1 == kPushedByTheTest)
        return 1;
    switch (event->window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_HIDDEN:
        return 0;
    default:
        return 1;
    }
}

Uint32 pushRestore(Uint32, void*)
{
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    return 0;
}

// Records the touches and tilt it gets; plays the part of the player through SDL's event queue.
class Probe : public engine::Layer {
public:
    Probe()
    {
        setTouchEnabled(true);
        setAccelerometerEnabled(true);
    }
    void onEnter() override
    {
        Layer::onEnter();
        scheduleOnce(&Probe::clickAndHoldBreath, 3 / 60.0f);
        scheduleOnce(&Probe::tiltRight, 6 / 60.0f);
        scheduleOnce(&Probe::level, 9 / 60.0f);
        scheduleOnce(&Probe::minimise, 12 / 60.0f);
    }
    void touchesBegan(const std::vector<engine::Touch>& t) override { record(TouchPhase::Began, t); }
    void touchesMoved(const std::vector<engine::Touch>& t) override { record(TouchPhase::Moved, t); }
    void touchesEnded(const std::vector<engine::Touch>& t) override { record(TouchPhase::Ended, t); }
    void touchesCancelled(const std::vector<engine::Touch>& t) override { record(TouchPhase::Cancelled, t); }
    void accelerated(float x, float y, float z) override { tilts.push_back({x, y, z}); }

    void clickAndHoldBreath()
    {
        // The window is 1280 × 768: its middle is the design area's middle.
        pushMouse(SDL_MOUSEBUTTONDOWN, 640, 384);
        pushMouse(SDL_MOUSEMOTION, 1280 / 4, 768 / 4);
        pushMouse(SDL_MOUSEBUTTONUP, 1280 / 4, 768 / 4);
        pushKey(SDL_KEYDOWN, SDLK_LSHIFT);
    }
    void tiltRight()
    {
        pushKey(SDL_KEYUP, SDLK_LSHIFT);
        pushKey(SDL_KEYDOWN, SDLK_RIGHT);
    }
    void level()
    {
        pushKey(SDL_KEYUP, SDLK_RIGHT);
        // Two fingers of a touch screen, then fire held when the window loses the keyboard.
        pushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
        pushFinger(SDL_FINGERDOWN, 9, 0.75f, 0.5f);
        pushFinger(SDL_FINGERUP, 7, 0.25f, 0.5f);
        pushKey(SDL_KEYDOWN, SDLK_SPACE);
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    }
    void minimise()
    {
        pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        SDL_AddTimer(250, pushRestore, nullptr);
    }

    std::vector<SeenTouch> touches;
    std::vector<std::array<float, 3>> tilts;

private:
    void record(TouchPhase phase, const std::vector<engine::Touch>& set)
    {
        for (const engine::Touch& t : set)
            touches.push_back({phase, t.id, t.location});
    }
};

// What the probe application saw, kept past the application's end.
struct ProbeNotes {
    unsigned long engineFrames = 0;
    int backgrounds = 0;
    int foregrounds = 0;
    std::vector<SeenTouch> touches;
    std::vector<std::array<float, 3>> tilts;
};

constexpr Point kBreathPoint {55, 55};
constexpr Point kFirePoint {729, 71};

// The reference application with the probe on top.
class ProbeApp : public render_test::ReferenceApp {
public:
    explicit ProbeApp(ProbeNotes& notes) : notes_(notes) {}
    bool launched() override
    {
        ReferenceApp::launched();
        SDL_SetEventFilter(onlyPushedWindowStates, nullptr);   // SDL is up by now
        probe_ = engine::makeAutoreleased<Probe>();
        engine::Engine::shared().runningScene()->addChild(probe_.get());
        return true;
    }
    // Shift and Space hold a finger each; the last key is not one the host offers.
    std::vector<engine::KeyTouch> keyTouches() const override
    {
        return {{"Shift", "breath", [] { return kBreathPoint; }},
                {"Space", "fire", [] { return kFirePoint; }},
                {"F13", "nothing", [] { return Point(1, 1); }}};
    }
    void destroyed() override
    {
        SDL_SetEventFilter(nullptr, nullptr);
        notes_.engineFrames = engine::Engine::shared().frameNumber();
        notes_.backgrounds = backgrounds;
        notes_.foregrounds = foregrounds;
        notes_.touches = probe_->touches;
        notes_.tilts = probe_->tilts;
    }

protected:
    ProbeNotes& notes() { return notes_; }

private:
    ProbeNotes& notes_;
    engine::Ref<Probe> probe_;
};

// Each window's GL driver is loaded and unloaded with the window. The surfaceless display, once
// initialised, stays so for the whole run and keeps the driver resident, so that the leak checker
// can still name the driver's own allocations at exit.
class ResidentGLDriver : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::string error;
        hosts::OffscreenContext::create(16, 16, error).reset();
    }
};
const auto* const kResidentDriver = ::testing::AddGlobalTestEnvironment(new ResidentGLDriver);

// A virtual X server may still be starting when the tests do: wait until it takes connections.
class DisplayReady : public ::testing::Environment {
public:
    void SetUp() override
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (SDL_VideoInit("x11") == 0) {
                SDL_VideoQuit();
                return;
            }
            SDL_Delay(50);
        }
    }
};
const auto* const kDisplayReady = ::testing::AddGlobalTestEnvironment(new DisplayReady);

// Resizes the window on its third frame, as a player dragging its corner would.
class Resizer : public engine::Node {
public:
    Resizer() = default;
    void onEnter() override
    {
        Node::onEnter();
        scheduleOnce(&Resizer::resize, 3 / 60.0f);
    }
    void resize() { SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1000, 600); }
};

class ResizingApp : public render_test::ReferenceApp {
public:
    bool launched() override
    {
        ReferenceApp::launched();
        engine::Engine::shared().runningScene()->addChild(engine::makeAutoreleased<Resizer>());
        return true;
    }
};

// Asks the window to close on its fifth frame, by Esc or as the window manager would.
class Closer : public engine::Node {
public:
    explicit Closer(bool byEscape) : byEscape_(byEscape) {}
    void onEnter() override
    {
        Node::onEnter();
        scheduleOnce(&Closer::close, 5 / 60.0f);
    }
    void close()
    {
        if (byEscape_) {
            pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
            return;
        }
        SDL_Event e {};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }

private:
    bool byEscape_;
};

class ClosingApp : public render_test::ReferenceApp {
public:
    explicit ClosingApp(bool byEscape) : byEscape_(byEscape) {}
    bool launched() override
    {
        ReferenceApp::launched();
        engine::Engine::shared().runningScene()->addChild(engine::makeAutoreleased<Closer>(byEscape_));
        return true;
    }

private:
    bool byEscape_;
};

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        res = dir.path() + "/res";
        std::filesystem::create_directories(res);
        render_test::writeReferenceArt(res);
        SDL_InitSubSystem(SDL_INIT_TIMER);
    }
    void TearDown() override
    {
        SDL_QuitSubSystem(SDL_INIT_TIMER);
        engine::TextureCache::shared().clear();
        engine::FrameCache::shared().clear();
        engine::FontCache::shared().clear();
        engine::ReleasePool::shared().drain();
        engine::Files::shared().setRoots({});
    }

    hosts::HostOptions options(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"sniper", "--res", res, "--data-dir", dir.path() + "/data", "--seed", "1"});
        std::vector<const char*> argv;
        for (const std::string& a : args)
            argv.push_back(a.c_str());
        hosts::HostOptions parsed;
        std::string error;
        EXPECT_TRUE(parsed.parse(static_cast<int>(argv.size()), argv.data(), error)) << error;
        return parsed;
    }

    game_test::TempDir dir;
    std::string res;
};

TEST_F(DesktopHostTest, TheWindowShowsTheReferenceScene)
{
    const std::string small = dir.file("small.png"), wide = dir.file("wide.png"), at = dir.file("at.png");
    const std::string frames = std::to_string(render_test::kReferenceFrame);
    ASSERT_EQ(hosts::DesktopHost(options({"--frames", frames, "--size", "800x480", "--screenshot", small}))
                  .run([] { return std::make_unique<render_test::ReferenceApp>(); }),
              0);
    ASSERT_EQ(hosts::DesktopHost(options({"--frames", frames, "--screenshot-at", frames, at, "--screenshot", wide}))
                  .run([] { return std::make_unique<render_test::ReferenceApp>(); }),
              0);
    render_test::keep(small, "desktop_800x480_actual.png");
    render_test::keep(wide, "desktop_1280x768_actual.png");

    const Image expected = render_test::readPng(render_test::expectedReferencePath());
    ASSERT_FALSE(expected.empty());
    const Image shot = render_test::readPng(small);
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(shot.height, 480);
    const auto d = render_test::compare(shot, expected, render_test::kTolerance);
    EXPECT_LE(double(d.beyond), render_test::kEdgeShare * 800 * 480) << d.beyond << " pixels differ";

    const Image stretched = render_test::readPng(wide);
    ASSERT_EQ(stretched.width, hosts::DesktopHost::kDefaultWidth);
    ASSERT_EQ(stretched.height, hosts::DesktopHost::kDefaultHeight);
    const std::size_t misses = render_test::stretchedMisses(stretched, expected, render_test::kTolerance,
                                                            "desktop_1280x768_misses.png");
    EXPECT_LE(double(misses), render_test::kEdgeShare * 800 * 480) << misses << " pixels differ";
    EXPECT_EQ(render_test::compare(render_test::readPng(at), stretched, 0).beyond, 0u);   // the same last frame
}

TEST_F(DesktopHostTest, AResizedWindowShowsTheSamePictureStretched)
{
    const std::string shot = dir.file("resized.png");
    ASSERT_EQ(hosts::DesktopHost(options({"--frames", std::to_string(render_test::kReferenceFrame), "--screenshot", shot}))
                  .run([] { return std::make_unique<ResizingApp>(); }),
              0);
    render_test::keep(shot, "desktop_1000x600_actual.png");
    const Image picture = render_test::readPng(shot);
    ASSERT_EQ(picture.width, 1000);
    ASSERT_EQ(picture.height, 600);
    const Image expected = render_test::readPng(render_test::expectedReferencePath());
    const std::size_t misses = render_test::stretchedMisses(picture, expected, render_test::kTolerance,
                                                            "desktop_1000x600_misses.png");
    EXPECT_LE(double(misses), render_test::kEdgeShare * 800 * 480) << misses << " pixels differ";
}

TEST_F(DesktopHostTest, EscapeOrClosingTheWindowQuitsWithTheLastFrameKept)
{
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Esc" : "closed");
        const std::string shot = dir.file(byEscape ? "esc.png" : "closed.png");
        hosts::DesktopHost host(options({"--frames", "600", "--screenshot", shot}));
        ASSERT_EQ(host.run([byEscape] { return std::make_unique<ClosingApp>(byEscape); }), 0);
        EXPECT_GE(host.frame(), 5);
        EXPECT_LE(host.frame(), 8);
        EXPECT_EQ(render_test::readPng(shot).width, hosts::DesktopHost::kDefaultWidth);
    }
}

TEST_F(DesktopHostTest, RunsSixtyFramesASecondOfWallClock)
{
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(hosts::DesktopHost(options({"--frames", "60"})).run([] { return std::make_unique<render_test::ReferenceApp>(); }), 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, 59 / 60.0);
    EXPECT_LT(seconds, 3.0);
}

TEST_F(DesktopHostTest, MouseKeysAndTheWindowBecomeTouchesTiltAndBackgroundHooks)
{
    ProbeNotes notes;
    const std::string recorded = dir.file("input.txt");
    hosts::DesktopHost host(options({"--frames", "60", "--record", recorded}));
    ASSERT_EQ(host.run([&notes] { return std::make_unique<ProbeApp>(notes); }), 0);
    EXPECT_EQ(host.frame(), 60);

    // The mouse is finger 0, Shift holds finger 1 and Space finger 2 where the application says;
    // a touch screen's fingers come after; losing the focus cancels what is held.
    const Point breath = kBreathPoint, fire = kFirePoint;
    const std::vector<SeenTouch> expected = {
        {TouchPhase::Began, 0, {400, 240}}, {TouchPhase::Moved, 0, {200, 360}}, {TouchPhase::Ended, 0, {200, 360}},
        {TouchPhase::Began, 1, breath},     {TouchPhase::Ended, 1, breath},
        {TouchPhase::Began, 3, {200, 240}}, {TouchPhase::Began, 4, {600, 240}}, {TouchPhase::Ended, 3, {200, 240}},
        {TouchPhase::Began, 2, fire},       {TouchPhase::Cancelled, 2, fire},   {TouchPhase::Cancelled, 4, {600, 240}},
    };
    ASSERT_EQ(notes.touches.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(notes.touches[i].phase, expected[i].phase) << i;
        EXPECT_EQ(notes.touches[i].id, expected[i].id) << i;
        EXPECT_NEAR(notes.touches[i].at.x, expected[i].at.x, 1e-3) << i;
        EXPECT_NEAR(notes.touches[i].at.y, expected[i].at.y, 1e-3) << i;
    }

    // The right arrow tips the device to the right a little more every frame it is held (0.3 g
    // over a quarter second), then it lies level.
    ASSERT_GE(notes.tilts.size(), 2u);
    std::size_t i = 0;
    for (; i < notes.tilts.size() && notes.tilts[i][0] > 0; ++i) {
        EXPECT_NEAR(notes.tilts[i][0], 0.02f * static_cast<float>(i + 1), 1e-5) << i;
        EXPECT_FLOAT_EQ(notes.tilts[i][1], 0);
        EXPECT_NEAR(notes.tilts[i][2], -std::sqrt(1 - notes.tilts[i][0] * notes.tilts[i][0]), 1e-6);
    }
    EXPECT_GE(i, 1u);
    ASSERT_LT(i, notes.tilts.size());
    for (; i < notes.tilts.size(); ++i) {
        EXPECT_FLOAT_EQ(notes.tilts[i][0], 0) << i;
        EXPECT_FLOAT_EQ(notes.tilts[i][2], -1) << i;
    }

    // Minimised for a quarter of a second: the frames stopped while the host's count went on.
    EXPECT_EQ(notes.backgrounds, 1);
    EXPECT_EQ(notes.foregrounds, 1);
    EXPECT_LE(notes.engineFrames, 60u - 10u);
    EXPECT_GE(notes.engineFrames, 20u);

    // What was delivered is written as a script the headless host can play again, every number
    // exactly (z = -sqrt(1 - 0.09) needs all of a float's digits).
    const std::string script = game_test::readText(recorded);
    EXPECT_NE(script.find(" down 0 400.000 240.000\n"), std::string::npos) << script;
    EXPECT_NE(script.find(" tilt 0.0200000014 0.0000 -0.999799967\n"), std::string::npos) << script;
    EXPECT_NE(script.find(" background\n"), std::string::npos) << script;
    EXPECT_NE(script.find(" foreground\n"), std::string::npos) << script;
}

// Aims with the right mouse button, then with a gamepad (SDL's virtual one): its stick tilts, its
// left trigger holds the breath finger and A touches the middle of the screen.
class AimProbe : public Probe {
public:
    void onEnter() override
    {
        Layer::onEnter();
        scheduleOnce(&AimProbe::rightButtonDown, 3 / 60.0f);
        scheduleOnce(&AimProbe::rightButtonUp, 8 / 60.0f);
        scheduleOnce(&AimProbe::plugGamepad, 14 / 60.0f);
        scheduleOnce(&AimProbe::pushStickAndTrigger, 18 / 60.0f);
        scheduleOnce(&AimProbe::letGo, 24 / 60.0f);
    }
    void onExit() override
    {
        if (pad_)
            SDL_JoystickClose(pad_);
        if (device_ >= 0)
            SDL_JoystickDetachVirtual(device_);
        Layer::onExit();
    }
    void rightButtonDown()
    {
        pushRightButton(SDL_MOUSEBUTTONDOWN, 640, 384);
        // 1280 window points are 800 design points: 160 right and 64 up are 100 and 40.
        pushRightButton(SDL_MOUSEMOTION, 640 + 160, 384 - 64);
    }
    void rightButtonUp() { pushRightButton(SDL_MOUSEBUTTONUP, 800, 320); }
    void plugGamepad()
    {
        device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_MAX, 0);
        pad_ = device_ >= 0 ? SDL_JoystickOpen(device_) : nullptr;
        if (pad_) {
            SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
            SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
        }
        padIsController = device_ >= 0 && SDL_IsGameController(device_);
    }
    void pushStickAndTrigger()
    {
        if (!pad_)
            return;
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, -32767);   // pushed up
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
        SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_A, 1);
    }
    void letGo()
    {
        if (!pad_)
            return;
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, 0);
        // The raw axis of a trigger at rest reads its lowest value; the controller's trigger, 0.
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
        SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_A, 0);
    }
    bool padIsController = false;

private:
    static void pushRightButton(Uint32 type, int x, int y) { pushMouse(type, x, y, SDL_BUTTON_RIGHT); }
    int device_ = -1;
    SDL_Joystick* pad_ = nullptr;
};

class AimProbeApp : public ProbeApp {
public:
    explicit AimProbeApp(ProbeNotes& notes, bool& padIsController) : ProbeApp(notes), padIsController_(padIsController) {}
    bool launched() override
    {
        render_test::ReferenceApp::launched();
        probe_ = engine::makeAutoreleased<AimProbe>();
        engine::Engine::shared().runningScene()->addChild(probe_.get());
        return true;
    }
    void destroyed() override
    {
        padIsController_ = probe_->padIsController;
        notes().touches = probe_->touches;
        notes().tilts = probe_->tilts;
    }

private:
    bool& padIsController_;
    engine::Ref<AimProbe> probe_;
};

TEST_F(DesktopHostTest, TheRightButtonAndAGamepadAim)
{
    ProbeNotes notes;
    bool padIsController = false;
    hosts::DesktopHost host(options({"--frames", "34"}));
    ASSERT_EQ(host.run([&] { return std::make_unique<AimProbeApp>(notes, padIsController); }), 0);
    ASSERT_TRUE(padIsController) << "SDL took its virtual joystick for no game controller";

    // The right button: 100 design points right and 40 up are 0.25 g and 0.1 g while it is held,
    // level once it is let go; the stick pushed up is 0.5 g.
    const auto seen = [&notes](float x, float y) {
        return std::any_of(notes.tilts.begin(), notes.tilts.end(), [&](const std::array<float, 3>& g) {
            return std::abs(g[0] - x) < 1e-4f && std::abs(g[1] - y) < 1e-4f;
        });
    };
    EXPECT_TRUE(seen(0.25f, 0.1f));
    EXPECT_TRUE(seen(0, hosts::AimControl::kStickTiltG));
    ASSERT_FALSE(notes.tilts.empty());
    EXPECT_FLOAT_EQ(notes.tilts.back()[0], 0);
    EXPECT_FLOAT_EQ(notes.tilts.back()[1], 0);
    EXPECT_TRUE(std::none_of(notes.tilts.begin(), notes.tilts.end(), [](const auto& g) { return g[0] < 0 || g[1] < 0; }));

    // The left trigger holds the breath finger (1) and A touches the middle with the mouse's (0).
    std::vector<std::tuple<TouchPhase, int, float, float>> touches;
    for (const SeenTouch& t : notes.touches)
        touches.emplace_back(t.phase, t.id, t.at.x, t.at.y);
    const std::vector<std::tuple<TouchPhase, int, float, float>> expected = {
        {TouchPhase::Began, 1, kBreathPoint.x, kBreathPoint.y}, {TouchPhase::Began, 0, 400, 240},
        {TouchPhase::Ended, 1, kBreathPoint.x, kBreathPoint.y}, {TouchPhase::Ended, 0, 400, 240}};
    EXPECT_EQ(touches, expected);
}

TEST(DesktopHostWithoutDisplay, SaysSoAndPointsToTheHeadlessHost)
{
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    hosts::HostOptions options;
    ::testing::internal::CaptureStderr();
    const int status = hosts::DesktopHost(options).run([] { return std::make_unique<render_test::ReferenceApp>(); });
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (!saved.empty())
        setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find("--headless"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

} // namespace

namespace {

TEST(DesktopHelp, ListsTheKeysTheApplicationHoldsAmongTheWindowsBindings)
{
    ProbeNotes notes;
    const std::string help = hosts::DesktopHost::bindingsHelp(ProbeApp(notes));
    EXPECT_NE(help.find("\n  Shift (held)          breath\n  Space (held)          fire\n"), std::string::npos) << help;
    EXPECT_EQ(help.find("F13"), std::string::npos) << help;
    EXPECT_NE(help.find("Esc"), std::string::npos) << help;
    EXPECT_EQ(hosts::DesktopHost::bindingsHelp(render_test::ReferenceApp()).find("(held)"), std::string::npos);
}

} // namespace
