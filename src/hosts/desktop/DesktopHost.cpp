/*
 * Plays the game live in an SDL window: run opens the window and its OpenGL ES context, resets the
 * shared engine, launches the application and then loops until the player quits, the game ends or
 * the asked number of frames is reached. Each turn of the loop polls SDL's events, runs as many
 * game frames as the pacer finds due and presents the last picture once. Input turns the events
 * into touches, tilts and background or foreground calls on the engine, and writes them to the
 * recorder when there is one. The frame count is shared: Input reads it by reference, and in
 * repeatable runs the game's clock is computed from it. The window is opened before the renderer
 * is made, and shots are read back before the buffers are swapped.
 */
#include "hosts/desktop/DesktopHost.h"
#include "hosts/desktop/DriverWarmUp.h"
#include "hosts/desktop/GameWindow.h"

#include "hosts/autoplay/ScreenButtons.h"
#include "hosts/common/AimControl.h"
#include "hosts/common/HostSession.h"
#include "hosts/common/InputScript.h"
#include "hosts/common/StartupTime.h"
#include "hosts/common/WindowInput.h"

#include "engine/Engine.h"
#include "engine/core/FramePacer.h"
#include "engine/core/FrameTime.h"
#include "engine/scene/Scene.h"
#include "engine/core/Platform.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace hosts {

namespace {

// The keys an application may bind to a held finger (engine::KeyTouch), by name, and the
// gamepad trigger that holds the same finger.
struct KeyName {
    // Compared letter for letter with the key name in the application's binding.
    const char* name;
    // Either key holds the finger. A key with a single code fills both places with it, as Space
    // does, which changes nothing because the test is whether any of them is held.
    std::array<SDL_Keycode, 2> keys;
    SDL_GameControllerAxis trigger;
};
constexpr std::array<KeyName, 2> kBindableKeys = {{
    {"Shift", {SDLK_LSHIFT, SDLK_RSHIFT}, SDL_CONTROLLER_AXIS_TRIGGERLEFT},
    {"Space", {SDLK_SPACE, SDLK_SPACE}, SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
}};

// A trigger holds when pulled past half way and lets go below a quarter, so that a trigger
// resting near the middle does not flicker.
constexpr Sint16 kTriggerHeld = 16384;
constexpr Sint16 kTriggerLetGo = 8192;
// SDL's axes run from -32768 to 32767, so a stick pushed fully to the negative side divides to
// slightly less than -1; padAxis clamps the result.
constexpr float kStickFull = 32767;

// The gamepad's buttons that touch the screen.
struct PadTouchButton {
    Uint8 button;
    PadButton which;
};
constexpr std::array<PadTouchButton, 3> kPadTouchButtons = {{
    {SDL_CONTROLLER_BUTTON_A, PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
}};

// Null for a name that is not in the table; callers use that to leave such bindings out of both
// the touches and the help.
const KeyName* bindableKey(const std::string& name)
{
    for (const KeyName& k : kBindableKeys)
        if (name == k.name)
            return &k;
    return nullptr;
}

// A held key's finger: its keys, its touch id and where the application puts it.
struct HeldKeyTouch {
    std::array<SDL_Keycode, 2> keys;
    SDL_GameControllerAxis trigger;
    // Distinct from the mouse's id and from those of the other held keys, so that all of them can
    // be down together.
    int id;
    // Asked at the moment of the press and not stored as a place, so the application may answer
    // differently each time.
    std::function<engine::Point()> point;
};

// Ids are given by the number of bindings accepted so far: the first gets kMouseTouch + 1, the
// second kMouseTouch + 2, and a skipped binding leaves no gap. Input counts on this when it starts
// the touch screen's ids right after the last of them.
std::vector<HeldKeyTouch> heldKeyTouches(const engine::Application& app)
{
    std::vector<HeldKeyTouch> out;
    for (engine::KeyTouch& binding : app.keyTouches())
        if (const KeyName* key = bindableKey(binding.key); key && binding.point)
            out.push_back({key->keys, key->trigger, kMouseTouch + 1 + static_cast<int>(out.size()), std::move(binding.point)});
    return out;
}

// Tilt keys: the axis (0 = x, 1 = y) and the sign of the tilt they give.
struct TiltKey {
    SDL_Keycode key;
    int axis;
    int sign;
};
// Two keys share each direction, and the signs of all held keys are added up: right with left
// gives 0, right with D gives 2.
constexpr std::array<TiltKey, 8> kTiltKeys = {{
    {SDLK_RIGHT, 0, +1}, {SDLK_d, 0, +1}, {SDLK_LEFT, 0, -1}, {SDLK_a, 0, -1},
    {SDLK_UP, 1, +1},    {SDLK_w, 1, +1}, {SDLK_DOWN, 1, -1}, {SDLK_s, 1, -1},
}};

// The steady clock does not jump when the system's time is set, so the pacer sees neither a burst
// of due frames nor a stall from that.
int64_t nowNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// SDL's video subsystem, window and GL context, released in reverse order.
struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Set once the subsystem has started, so that the destructor quits only what was really begun.
    bool video = false;
    bool gamepads = false;
    bool gamepadsTried = false;

    // Also cleans up after an open that failed half way: each step looks at its own member. The
    // context goes before its window, and both before the video subsystem they depend on.
    ~Window()
    {
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        if (video)
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (gamepads)
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // On failure it returns false with a reason in error and leaves what was already opened in the
    // members for the destructor.
    bool open(int width, int height, std::string& error)
    {
        // Only drivers that show a window; SDL would otherwise settle for drawing offscreen.
        // SDL_VIDEODRIVER in the environment still decides when it is set.
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        // A list SDL tries in order. With DISPLAY set and WAYLAND_DISPLAY unset or empty it
        // becomes "x11,KMSDRM"; with neither, just "KMSDRM", which draws straight to the screen
        // without a display server.
        std::string drivers;
        if (x11 && *x11)
            drivers += "x11,";
        if (wayland && *wayland)
            drivers += "wayland,";
        drivers += "KMSDRM";
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_DEFAULT);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            // With no display variable set, naming that cause tells the player more than the last
            // driver's own error text would.
            const bool noDisplay = !(x11 && *x11) && !(wayland && *wayland);
            error = std::string("no display to open a window on (") +
                    (noDisplay ? "neither DISPLAY nor WAYLAND_DISPLAY is set" : SDL_GetError()) +
                    "); run with --headless to play without a window";
            return false;
        }
        video = true;
        // SDL takes the OpenGL attributes into account when it creates the window, so the request
        // has to come before SDL_CreateWindow.
        requestGameWindowContext();
        window = SDL_CreateWindow("Sniper", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  kGameWindowFlags);
        if (!window) {
            error = std::string("cannot open a window (") + SDL_GetError() + "); run with --headless instead";
            return false;
        }
        context = SDL_GL_CreateContext(window);
        if (!context) {
            error = std::string("the display offers no OpenGL ES 2.0 (") + SDL_GetError() +
                    "); run with --headless instead";
            return false;
        }
        SDL_GL_MakeCurrent(window, context);
        if (SDL_GL_SetSwapInterval(1) != 0)   // vsync where offered; the pacer keeps time anyway
            SDL_GL_SetSwapInterval(0);
        return true;
    }

    // Gamepads are welcome but not needed: without the subsystem the window plays on. Opened after
    // the first frame is presented, which they would only delay; pads already plugged in then
    // arrive as added devices, as a pad plugged in later does.
    void openGamepads()
    {
        // Marked as tried even when the start fails, so a second call neither retries nor takes
        // another reference on the subsystem, which the destructor gives back once.
        if (gamepadsTried)
            return;
        gamepadsTried = true;
        gamepads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }

    // In pixels, which on a high-density display are more than the window's own size in points.
    void drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window, &w, &h); }
};

// An open gamepad, closed with its owner.
struct Gamepad {
    // Takes over an opened controller and closes it in the destructor. Copying is deleted because
    // two owners would close it twice.
    explicit Gamepad(SDL_GameController* opened) : controller(opened) {}
    ~Gamepad() { SDL_GameControllerClose(controller); }
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;
    // The instance id, which is what SDL's removed event carries; the added event carries a device
    // index instead, so the two cannot be compared.
    SDL_JoystickID id() const { return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)); }
    SDL_GameController* controller;
};

// Turns window events into touches, tilt and lifecycle calls, and records what it delivers.
class Input {
public:
    // recorder may be null, for a run that is not recorded. frame is kept by reference and must
    // outlive this object. Ids are laid out as mouse, held keys, then screen fingers: with two
    // held keys the mouse has 0, the keys 1 and 2, and the first screen finger 3. keyTouches_ must
    // stay declared before firstFinger_, which is computed from its size.
    Input(engine::Engine& engine, InputRecorder* recorder, const long& frame, std::vector<HeldKeyTouch> keys)
        : engine_(engine), recorder_(recorder), frame_(frame), keyTouches_(std::move(keys)),
          firstFinger_(kMouseTouch + 1 + static_cast<int>(keyTouches_.size())) {}

    // False when the player asked to quit.
    bool handle(const SDL_Event& event, SDL_Window* window);
    void tick();                        // this frame's tilt from the keys, the right button and the stick

private:
    void touch(engine::TouchPhase phase, int id, engine::Point at);
    engine::Point toDesign(int x, int y, SDL_Window* window) const;
    void mouse(engine::TouchPhase phase, engine::Point at);
    void finger(engine::TouchPhase phase, const SDL_TouchFingerEvent& event);
    void key(SDL_Keycode key, bool down);
    void holdChanged(const HeldKeyTouch& binding);
    void gamepadAdded(int deviceIndex);
    void gamepadRemoved(SDL_JoystickID id);
    void padAxis(const SDL_ControllerAxisEvent& event);
    void padButton(const SDL_ControllerButtonEvent& event);
    void cancelAll();
    void tilt(const std::array<float, 3>& g);
    void record(ScriptEvent::Kind kind, int id, float x, float y, float z);
    void windowEvent(const SDL_WindowEvent& event, SDL_Window* window);

    engine::Engine& engine_;
    InputRecorder* recorder_;
    const long& frame_;
    const std::vector<HeldKeyTouch> keyTouches_;
    const int firstFinger_;
    // Looking a key up with [] adds it as not held, so a key that was never pressed reads as
    // false.
    std::map<SDL_Keycode, bool> held_;
    std::map<SDL_GameControllerAxis, bool> triggers_;   // pulled past the holding point
    std::map<int, engine::Point> down_;     // touches down, by id
    std::map<SDL_FingerID, int> fingers_;   // a touch screen's fingers down, and their touch ids
    std::vector<std::unique_ptr<Gamepad>> gamepads_;
    // The last place of each axis, x then y with up positive. Both are kept because SDL reports
    // one axis per event while the aim takes the pair.
    std::array<float, 2> stick_ {0, 0};
    PadFinger pad_;                         // a gamepad button holds the mouse's finger
    AimControl aim_;
    // Makes background and foreground calls alternate, however many window events of either sort
    // arrive.
    bool background_ = false;
};

bool Input::handle(const SDL_Event& event, SDL_Window* window)
{
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE)
            return false;
        // A held key makes the system send repeated presses; only the first one changes anything.
        if (!event.key.repeat)
            key(event.key.keysym.sym, true);
        return true;
    case SDL_KEYUP:
        key(event.key.keysym.sym, false);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL also sends mouse events made up from touches. The finger events already deliver
        // those, so taking both would put two touches down for one finger.
        if (event.button.which == SDL_TOUCH_MOUSEID)
            return true;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        const engine::Point at = toDesign(event.button.x, event.button.y, window);
        if (event.button.button == SDL_BUTTON_LEFT)
            mouse(down ? engine::TouchPhase::Began : engine::TouchPhase::Ended, at);
        else if (event.button.button == SDL_BUTTON_RIGHT && down)
            aim_.dragBegan(at);
        else if (event.button.button == SDL_BUTTON_RIGHT)
            aim_.dragEnded();
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return true;
        // A motion event carries the state of all buttons, so with left and right both held one
        // movement drags the finger and tilts the device.
        if (event.motion.state & SDL_BUTTON_LMASK)
            mouse(engine::TouchPhase::Moved, toDesign(event.motion.x, event.motion.y, window));
        if (event.motion.state & SDL_BUTTON_RMASK)
            aim_.dragMoved(toDesign(event.motion.x, event.motion.y, window));
        return true;
    case SDL_FINGERDOWN:
        finger(engine::TouchPhase::Began, event.tfinger);
        return true;
    case SDL_FINGERMOTION:
        finger(engine::TouchPhase::Moved, event.tfinger);
        return true;
    case SDL_FINGERUP:
        finger(engine::TouchPhase::Ended, event.tfinger);
        return true;
    case SDL_CONTROLLERDEVICEADDED:
        gamepadAdded(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        gamepadRemoved(event.cdevice.which);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        padAxis(event.caxis);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        padButton(event.cbutton);
        return true;
    case SDL_WINDOWEVENT:
        windowEvent(event.window, window);
        return true;
    default:
        return true;
    }
}

void Input::windowEvent(const SDL_WindowEvent& event, SDL_Window* window)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        // An empty surface is not passed on; the engine keeps its former size.
        if (w > 0 && h > 0)
            engine_.setSurfaceSize(w, h);
        break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
        if (!background_) {
            background_ = true;
            // Touches are let go first, so that both the engine and the record see them end before
            // the game goes to the background.
            cancelAll();
            record(ScriptEvent::Kind::Background, 0, 0, 0, 0);
            engine_.enterBackground();
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        // A window also reports being shown when it first opens; without this test that would
        // bring to the foreground a game that never left it.
        if (background_) {
            background_ = false;
            record(ScriptEvent::Kind::Foreground, 0, 0, 0, 0);
            engine_.enterForeground();
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        cancelAll();   // keys and buttons released elsewhere never come back to us
        break;
    default:
        break;
    }
}

// Window points to surface pixels (they differ on high-density displays), then to design points.
engine::Point Input::toDesign(int x, int y, SDL_Window* window) const
{
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // Avoids dividing by zero for a window without a size. Otherwise, in a window 800 points wide
    // with 1600 pixels to draw on, x = 400 becomes pixel 800 before the engine maps it.
    if (ww <= 0 || wh <= 0)
        return {};
    return engine_.surfaceToDesign(x * float(dw) / float(ww), y * float(dh) / float(wh));
}

// Keeps the mouse's finger consistent: a press while it is already down, perhaps held by the
// gamepad, is dropped, and so are moves and releases while it is up, such as the release that
// follows a cancelled click.
void Input::mouse(engine::TouchPhase phase, engine::Point at)
{
    const bool isDown = down_.count(kMouseTouch) != 0;
    if (phase == engine::TouchPhase::Began && isDown)
        return;
    if (phase != engine::TouchPhase::Began && !isDown)
        return;
    touch(phase, kMouseTouch, at);
}

void Input::finger(engine::TouchPhase phase, const SDL_TouchFingerEvent& event)
{
    // A touch screen's fingers are touches of their own, beside the mouse and the keys.
    const auto known = fingers_.find(event.fingerId);
    int id = 0;
    if (phase == engine::TouchPhase::Began) {
        if (known != fingers_.end())
            return;
        // Takes the lowest free id. If screen fingers start at 3, two of them hold 3 and 4; when
        // the first lifts, the next finger down gets 3 again.
        id = firstFinger_;
        while (down_.count(id))
            ++id;
        fingers_[event.fingerId] = id;
    } else {
        // A finger that cancelAll has forgotten may still be on the glass; its moves and its
        // lifting are ignored until it touches down anew.
        if (known == fingers_.end())
            return;
        id = known->second;
        if (phase == engine::TouchPhase::Ended)
            fingers_.erase(known);
    }
    // SDL gives finger places as shares of the window from 0 to 1, so they are scaled by the
    // surface's size directly, without the window's points that the mouse needs.
    const float w = static_cast<float>(engine_.surfaceWidth()), h = static_cast<float>(engine_.surfaceHeight());
    touch(phase, id, engine_.surfaceToDesign(event.x * w, event.y * h));
}

void Input::key(SDL_Keycode key, bool down)
{
    // Must be stored before the bindings and the tilt are worked out, since both read held_.
    held_[key] = down;
    for (const HeldKeyTouch& binding : keyTouches_)
        if (std::find(binding.keys.begin(), binding.keys.end(), key) != binding.keys.end())
            holdChanged(binding);
    // Summed afresh from all held keys on each change, so the order of presses does not matter:
    // right held, then left pressed, gives 0, and letting left go gives +1 again.
    std::array<int, 2> axes {0, 0};
    for (const TiltKey& t : kTiltKeys)
        if (held_[t.key])
            axes[std::size_t(t.axis)] += t.sign;
    aim_.setKeys(axes[0], axes[1]);
}

// A held finger is down while any of its keys or its trigger holds it.
void Input::holdChanged(const HeldKeyTouch& binding)
{
    // With both Shift keys down, letting one go leaves this true and the finger stays. When the
    // last holder lets go, the touch ends at the place stored in down_ and does not ask point
    // again, which might by then answer elsewhere.
    const bool anyHeld = triggers_[binding.trigger] ||
                         std::any_of(binding.keys.begin(), binding.keys.end(), [&](SDL_Keycode k) { return held_[k]; });
    const bool isDown = down_.count(binding.id) != 0;
    if (anyHeld && !isDown)
        touch(engine::TouchPhase::Began, binding.id, binding.point());
    else if (!anyHeld && isDown)
        touch(engine::TouchPhase::Ended, binding.id, down_[binding.id]);
}

void Input::gamepadAdded(int deviceIndex)
{
    // A controller that cannot be opened is passed over, and play goes on without it.
    if (SDL_GameController* opened = SDL_GameControllerOpen(deviceIndex))
        gamepads_.push_back(std::make_unique<Gamepad>(opened));
}

void Input::gamepadRemoved(SDL_JoystickID id)
{
    const auto gone = std::remove_if(gamepads_.begin(), gamepads_.end(), [id](const auto& pad) { return pad->id() == id; });
    // An id that is not among the open gamepads must not cancel touches held by other means.
    if (gone == gamepads_.end())
        return;
    gamepads_.erase(gone, gamepads_.end());
    cancelAll();   // what it held is let go
}

void Input::padAxis(const SDL_ControllerAxisEvent& event)
{
    const auto axis = static_cast<SDL_GameControllerAxis>(event.axis);
    if (axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // SDL's stick points down for positive y; the tilt's y is up.
        stick_[axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1] = static_cast<float>(event.value) / kStickFull *
                                                              (axis == SDL_CONTROLLER_AXIS_LEFTY ? -1.0f : 1.0f);
        aim_.setStick(std::clamp(stick_[0], -1.0f, 1.0f), std::clamp(stick_[1], -1.0f, 1.0f));
        return;
    }
    // Axes other than the left stick's come here, the right stick's included; those that are no
    // binding's trigger are noted but move no finger.
    bool& pulled = triggers_[axis];
    const bool was = pulled;
    // The state depends on the way taken: a pull to 17000 holds, easing back to 10000 still holds,
    // and 8192 lets go. Rising to 10000 again does not hold until 16384 is reached.
    pulled = event.value >= kTriggerHeld || (pulled && event.value > kTriggerLetGo);
    if (pulled != was)
        for (const HeldKeyTouch& binding : keyTouches_)
            if (binding.trigger == axis)
                holdChanged(binding);
}

// A touches the middle of the screen, B the screen's BACK button, Start the level's pause button;
// each holds the mouse's finger while it is down, as a click would.
void Input::padButton(const SDL_ControllerButtonEvent& event)
{
    const bool down = event.state == SDL_PRESSED;
    if (!down) {
        // The release of any button is passed to pad_, also of one that touches nothing; its
        // answer decides whether the mouse's finger is lifted, at the place it was last seen.
        if (pad_.release(down_.count(kMouseTouch)))
            touch(engine::TouchPhase::Ended, kMouseTouch, down_[kMouseTouch]);
        return;
    }
    const auto touchButton = std::find_if(kPadTouchButtons.begin(), kPadTouchButtons.end(),
                                          [&](const PadTouchButton& t) { return t.button == event.button; });
    if (touchButton == kPadTouchButtons.end())
        return;
    const bool mouseDown = down_.count(kMouseTouch) != 0;
    // pad_ gives no place when there is nothing to touch, and then no finger goes down.
    if (const std::optional<engine::Point> at = pad_.press(engine_.runningScene(), touchButton->which, mouseDown))
        touch(engine::TouchPhase::Began, kMouseTouch, *at);
}

void Input::tick()
{
    // Empty when the aim has nothing to send, so frames without a tilt put nothing in the queue or
    // the record.
    if (const std::optional<std::array<float, 3>> g = aim_.frame())
        tilt(*g);
}

void Input::tilt(const std::array<float, 3>& g)
{
    record(ScriptEvent::Kind::Tilt, 0, g[0], g[1], g[2]);
    engine_.queueTilt(g[0], g[1], g[2]);
}

void Input::cancelAll()
{
    // Queues the ends directly and does not call touch, which would erase from down_ while this
    // loop walks over it.
    for (const auto& [id, at] : down_) {
        const engine::Touch t {id, at};
        record(ScriptEvent::Kind::Up, id, at.x, at.y, 0);
        engine_.queueTouch(engine::TouchPhase::Cancelled, t);
    }
    // Everything held is forgotten, whichever device held it. Releases that arrive later find
    // nothing down and are ignored, and a key still held must be pressed again to count.
    down_.clear();
    fingers_.clear();
    held_.clear();
    triggers_.clear();
    stick_ = {0, 0};
    pad_.reset();
    aim_.releaseAll();
}

void Input::touch(engine::TouchPhase phase, int id, engine::Point at)
{
    const ScriptEvent::Kind kind = phase == engine::TouchPhase::Began   ? ScriptEvent::Kind::Down
                                   : phase == engine::TouchPhase::Moved ? ScriptEvent::Kind::Move
                                                                        : ScriptEvent::Kind::Up;
    // down_ holds the last place of each touch that is down. The other methods test it before they
    // begin or end a touch, and take from it the place for an end that has none of its own. at is
    // passed by value, so erasing the entry it was read from does no harm.
    if (phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved)
        down_[id] = at;
    else
        down_.erase(id);
    record(kind, id, at.x, at.y, 0);
    engine_.queueTouch(phase, {id, at});
}

void Input::record(ScriptEvent::Kind kind, int id, float x, float y, float z)
{
    if (!recorder_)
        return;
    ScriptEvent e;
    e.frame = frame_ + 1;   // delivered in the next frame
    e.kind = kind;
    e.id = id;
    e.x = x;
    e.y = y;
    e.z = z;
    recorder_->write(e);
}

} // namespace

std::string DesktopHost::bindingsHelp(const engine::Application& app)
{
    std::string help = "\nIn the window:\n";
    // Pads the first column to 22 characters: "left mouse button" has 17 and gets 5 spaces.
    // Anything of 22 or longer gets a single space.
    const auto line = [&help](const std::string& what, const std::string& does) {
        help += "  " + what + std::string(what.size() < 22 ? 22 - what.size() : 1, ' ') + does + "\n";
    };
    line("left mouse button", "one finger (a touch screen's fingers are fingers too)");
    for (const engine::KeyTouch& binding : app.keyTouches())
        if (bindableKey(binding.key))
            line(binding.key + " (held)", binding.help);
    line("arrow keys or WASD", "tilt the device while held, growing to 0.3 g over a quarter second (right / D: +x, up / W: +y)");
    line("right mouse button", "held and moved: tilts the device with the pointer's offset from where it went down (1 g per 400 design points); let go: level");
    line("gamepad left stick", "tilts the device up to 0.5 g");
    // Goes through the same bindings again, now named by the gamepad trigger that holds the same
    // finger: Shift is the left trigger, Space the right one.
    for (const engine::KeyTouch& binding : app.keyTouches())
        if (const KeyName* key = bindableKey(binding.key))
            line(std::string(key->trigger == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? "left" : "right") + " trigger", binding.help);
    line("gamepad A", "touches the middle of the screen (zooms in or out)");
    line("gamepad B", "touches the screen's BACK button, where it has one");
    line("gamepad Start", "touches the level's pause button (or resume, when paused)");
    line("Esc", "quit (as does closing the window)");
    line("minimise / restore", "the game goes to the background and comes back");
    return help;
}

int DesktopHost::run(const AppFactory& makeApp, Player* player)
{
    // Zero or a negative size means the default.
    const int width = options_.width > 0 ? options_.width : kDefaultWidth;
    const int height = options_.height > 0 ? options_.height : kDefaultHeight;
    // Declared before the window, so on an early return it is destroyed after the window has
    // closed.
    std::optional<DriverWarmUp> warmUp;   // until the first present
    if (!options_.noGl)
        warmUp.emplace();
    Window window;
    std::string error;
    if (!window.open(width, height, error)) {
        std::fprintf(stderr, "sniper: %s\n", error.c_str());
        return 1;
    }

    engine::Engine& engine = engine::Engine::shared();
    engine.reset();
    // A run that is recorded, replayed or played by the bot reads the clock of its frames, like the
    // headless host, so that it repeats exactly; at 60 frames a second that is the real time.
    const bool repeatable = !options_.record.empty() || !options_.script.empty() || player;
    // The clock then advances with the frame count: at 60 frames a second, frame 90 reads 1500 ms
    // however long it took to draw. The product is formed in 64 bits so that it does not wrap in a
    // long run.
    if (repeatable)
        engine::Platform::shared().setClock(
            [this] { return static_cast<uint32_t>(static_cast<uint64_t>(frame_) * 1000 / engine::kFramesPerSecond); });
    else
        engine::Platform::shared().useRealClock();
    HostSession session(options_, [this] { return frame_; });
    frame_ = 0;
    if (const int status = session.open("sdl"))
        return status;
    InputScript& script = session.script();

    engine::GLRenderer renderer;
    engine.setRenderer(options_.noGl ? nullptr : &renderer);
    if (!options_.noGl)
        session.decodePicturesAhead();
    int surfaceW = 0, surfaceH = 0;
    window.drawableSize(surfaceW, surfaceH);
    engine.setSurfaceSize(surfaceW, surfaceH);

    std::unique_ptr<engine::Application> app = makeApp();
    // A failed launch does not return here: it skips the loop through quit, and the closing steps
    // at the end still run.
    int status = session.launch(*app) ? 0 : 1;

    std::vector<std::pair<long, std::string>> shots = options_.screenshotsAt;
    // Sorted by frame, so that the single index nextShot can move forward through the list and
    // never has to look back.
    std::sort(shots.begin(), shots.end());
    std::size_t nextShot = 0;
    engine::Image lastPicture;
    // Made after the application, which is asked for its key bindings here, once for the whole
    // run.
    Input input(engine, session.recorder(), frame_, heldKeyTouches(*app));
    engine::FramePacer pacer;
    // Zero frames ends the run before the first one; a negative number sets no limit, as the test
    // in the loop asks for more than zero.
    bool quit = status != 0 || options_.frames == 0;
    bool timed = false;
    bool presented = false;
    const auto pollEvents = [&] {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (!input.handle(event, window.window))
                quit = true;
    };
    while (!quit && !engine.hasEnded()) {
        // Done on each turn, also when no frame is due, so that the window keeps answering and can
        // be closed.
        pollEvents();
        bool drew = false;
        // More than one when the loop has fallen behind. With 3 due, the game advances three
        // frames and the picture is presented once, showing the last of them.
        const int due = pacer.due(nowNanoseconds());
        for (int n = 0; n < due && !quit && !engine.hasEnded(); ++n) {
            // Catch-up frames each take what happened before them, as frames of their own would.
            if (n > 0)
                pollEvents();
            // The poll just above may have asked to quit; leaving here keeps the frame count from
            // including a frame that never ran.
            if (quit)
                break;
            ++frame_;
            input.tick();
            if (player)
                for (const ScriptEvent& e : player->decide(frame_, engine.runningScene())) {
                    // Appended before the delivery below, so that a player's event meant for this
                    // frame still reaches the engine in it.
                    script.append(e);
                    if (InputRecorder* recorder = session.recorder())
                        recorder->write(e);
                }
            script.deliver(frame_, engine);
            // While the game is in the background nothing is drawn, yet the frame count still
            // moves on and so does the limit on frames.
            if (engine.isAnimating()) {
                engine.frame();
                drew = true;
                // Read back before the picture is presented; a frame that was not drawn (the game
                // in the background) leaves its shot to the next one that is.
                for (; nextShot < shots.size() && shots[nextShot].first <= frame_; ++nextShot)
                    if (!HostSession::writeScreenshot(renderer, shots[nextShot].second))
                        status = 1;
            }
            if ((options_.frames > 0 && frame_ >= options_.frames) || (player && player->done()))
                quit = true;
        }
        // Any turn may prove to be the last, so the picture is kept each time one is drawn; after
        // the swap the back buffer's content is no longer defined.
        if (drew && !options_.screenshot.empty())
            renderer.readPixels(lastPicture);   // the window may close before the next frame
        // When nothing was drawn the loop sleeps until the next frame is due, in whole
        // milliseconds: 7,400,000 ns gives 7 ms. The minimum of 1 keeps it from spinning.
        if (drew) {
            SDL_GL_SwapWindow(window.window);
            if (options_.timeFirstFrame && !timed) {
                timed = true;
                // Waits until the driver has completed the drawing, so that the time printed
                // covers it.
                glFinish();
                std::printf("%s\n", firstFrameLine().c_str());
            }
            if (!presented) {
                // What waited for the first present: the warm-up's context may go, gamepads come.
                presented = true;
                if (warmUp)
                    warmUp->release();
                window.openGamepads();
            }
        } else
            SDL_Delay(static_cast<Uint32>(std::max<int64_t>(1, pacer.untilNext() / 1000000)));
    }
    if (!options_.screenshot.empty() && !HostSession::writeScreenshot(lastPicture, options_.screenshot))
        status = 1;
    // What is left are shots for frames after the run's last drawn one; each is named and makes
    // the run fail.
    for (; nextShot < shots.size(); ++nextShot) {
        std::fprintf(stderr, "sniper: frame %ld was never drawn; %s not written\n", shots[nextShot].first,
                     shots[nextShot].second.c_str());
        status = 1;
    }

    session.endRecord(frame_);
    HostSession::finish(app);
    // A file that cannot be finished fails the run even when the game itself went well.
    if (!session.closeFiles())
        status = 1;
    // The player's own verdict counts only when it finished and nothing else went wrong; a window
    // closed early leaves the status at 0.
    if (status == 0 && player && player->done())
        status = player->exitStatus();
    return status;
}

} // namespace hosts
