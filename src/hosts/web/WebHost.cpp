/*
 * Runs the game in a browser page: it sets up WebGL, audio and the save file, turns the page's
 * events into touches and tilt for the engine, and has each replaced save copied to the browser
 * storage. start() must come first; after it, animationFrame() paces the frames by the clock, or
 * step() runs a given number, and both go through runFrame(). Mouse, fingers, held keys and
 * gamepad share down_, the map of touch ids to their last points, from which cancelAll() can end
 * them together. Tilt comes from the orientation sensor while it is live, otherwise from the
 * aiming controls.
 */
#include "hosts/web/WebHost.h"

#include "hosts/autoplay/ScreenButtons.h"
#include "hosts/common/WindowInput.h"
#include "hosts/web/DeviceTilt.h"

#include "engine/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Settings.h"
#include "engine/scene/Scene.h"

#include <emscripten.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

namespace hosts {

namespace {

// The keys an application may bind to a held finger, by name, as KeyboardEvent.code gives them,
// and the gamepad trigger (the Gamepad API's standard button number) that holds the same finger.
struct KeyName {
    const char* name;
    std::array<const char*, 2> codes;
    int trigger;
};
// Both codes are compared, so a key with a single code lists it twice. The triggers, 6 and 7,
// share padDown_ with the touch buttons 0, 1 and 9, so the numbers in the two tables must stay
// distinct.
constexpr std::array<KeyName, 2> kBindableKeys = {{
    {"Shift", {"ShiftLeft", "ShiftRight"}, 6},
    {"Space", {"Space", "Space"}, 7},
}};

struct TiltKey {
    const char* code;
    int axis;   // 0 = x, 1 = y
    int sign;
};
constexpr std::array<TiltKey, 8> kTiltKeys = {{
    {"ArrowRight", 0, +1}, {"KeyD", 0, +1}, {"ArrowLeft", 0, -1}, {"KeyA", 0, -1},
    {"ArrowUp", 1, +1},    {"KeyW", 1, +1}, {"ArrowDown", 1, -1}, {"KeyS", 1, -1},
}};

// The Gamepad API's standard buttons that touch the screen, and how far a trigger is pulled to hold.
struct PadTouchButton {
    int button;
    PadButton which;
};
constexpr std::array<PadTouchButton, 3> kPadTouchButtons = {{{0, PadButton::A}, {1, PadButton::B}, {9, PadButton::Start}}};
constexpr double kTriggerHeld = 0.5;
// A sensor that sent nothing for this long has stopped; the keys tilt again.
constexpr long kSensorQuietFrames = 30;
// The drawing buffer is at most this many times the design size on each axis: more pixels show
// nothing the pictures hold.
constexpr double kMostBufferPerDesign = 2;

std::string saveFile()
{
    return std::string(WebHost::kSaveDir) + "/settings.txt";
}

// clang-format off
EM_JS(void, sniperSyncSave, (void* host), {
    FS.syncfs(false, function(error) {
        // A failure is only logged. The callback below runs either way, as otherwise syncing_
        // would stay set and no later save would be copied.
        if (error) console.warn('sniper: the save could not be written to the browser storage: ' + error);
        Module['_web_save_synced'](host);
    });
});

EM_JS(void, sniperFirstFrame, (), {
    Module['firstFrameAt'] = performance.now();
    if (Module['onFirstFrame']) Module['onFirstFrame'](Module['firstFrameAt']);
});

// The older window.orientation can give -90 where the newer property gives 270. Both work, since
// the angle is only used through its sine and cosine.
EM_JS(int, sniperScreenAngle, (), {
    if (screen.orientation && typeof screen.orientation.angle === 'number') return screen.orientation.angle;
    return typeof window.orientation === 'number' ? window.orientation : 0;
});

EM_JS(double, sniperPixelRatio, (), { return window.devicePixelRatio || 1; });

EM_JS(int, sniperPortrait, (), { return window.matchMedia('(orientation: portrait)').matches ? 1 : 0; });

// Sets the size of the drawing buffer, not the size the canvas has on the page. The two differ,
// which is why toDesign() scales between them.
EM_JS(void, sniperSetCanvasSize, (int width, int height), {
    Module['canvas'].width = width;
    Module['canvas'].height = height;
});

// The caller owns the returned memory and must free it. The size has one byte more than the text
// for the closing zero: de-DE needs 6.
EM_JS(char*, sniperBrowserLanguage, (), {
    const tag = (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
    const size = lengthBytesUTF8(tag) + 1;
    const out = _malloc(size);
    stringToUTF8(tag, out, size);
    return out;
});

// Real readings only: a browser without the sensor sends an event whose angles are null. Phones
// that ask first (iOS) get the question on the first touch or click, as they require; the screen
// is held in landscape where the browser lets a page do so (full screen, installed).
EM_JS(void, sniperWatchOrientation, (void* host), {
    window.addEventListener('deviceorientation', function(e) {
        if (typeof e.beta !== 'number' || typeof e.gamma !== 'number') return;
        Module['_web_orientation'](host, e.beta, e.gamma);
    });
    function lockLandscape() {
        // Browsers may refuse the lock outside full screen, and the empty catch keeps that refusal
        // from being reported as an unhandled error. Hence the lock is tried at the start, on the
        // first touch and at each change of full screen.
        if (screen.orientation && screen.orientation.lock)
            screen.orientation.lock('landscape').catch(function() {});
    }
    function firstTouch() {
        // Both listeners go, whichever event came first, so the question is asked once. The true
        // must match the one they were added with, or they would not be removed.
        window.removeEventListener('touchend', firstTouch, true);
        window.removeEventListener('click', firstTouch, true);
        if (typeof DeviceOrientationEvent !== 'undefined' && typeof DeviceOrientationEvent.requestPermission === 'function')
            DeviceOrientationEvent.requestPermission().catch(function(error) {
                console.log('sniper: no tilt from the orientation sensor: ' + error);
            });
        lockLandscape();
    }
    window.addEventListener('touchend', firstTouch, true);
    window.addEventListener('click', firstTouch, true);
    document.addEventListener('fullscreenchange', lockLandscape);
    lockLandscape();
});
// clang-format on

} // namespace

WebHost::WebHost(WebOptions options) : options_(std::move(options)) {}

// The engine holds plain pointers to the application and the audio, so it is reset before either
// is freed. app_ is null when start() gave up before taking the application.
WebHost::~WebHost()
{
    if (app_)
        app_->destroyed();
    engine::Engine::shared().reset();
    app_.reset();
    audio_.reset();
    if (context_)
        emscripten_webgl_destroy_context(context_);
}

// False when there is no WebGL context or the application does not launch. The order matters: the
// context is current before the engine gets its renderer, and the save, audio, surface size and
// key bindings are in place before launch().
bool WebHost::start(std::unique_ptr<engine::Application> app)
{
    engine::Platform& platform = engine::Platform::shared();
    platform.seedRandom(options_.hasSeed ? options_.seed : static_cast<long>(std::time(nullptr)));
    if (options_.hasDate)
        platform.fixDate(options_.date);
    if (!options_.language.empty()) {
        platform.setLanguage(options_.language);
    } else {
        char* tag = sniperBrowserLanguage();
        platform.setLanguage(tag);
        std::free(tag);
    }
    // In a test the clock follows the frame count instead of real time, so equal steps give equal
    // times: at 60 frames a second, frame 90 would be 1500 ms. The product is taken in 64 bits, as
    // a 32-bit long would overflow after about two million frames.
    if (options_.test)
        platform.setClock([this] { return static_cast<uint32_t>(static_cast<uint64_t>(frame_) * 1000 / engine::kFramesPerSecond); });

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    // A browser may clear the drawing buffer once the frame is shown. Tests keep it, so that the
    // picture can still be read afterwards.
    attributes.preserveDrawingBuffer = options_.test ? EM_TRUE : EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    // Emscripten gives a positive handle on success; zero and negative values are failures.
    if (context_ <= 0) {
        std::fprintf(stderr, "sniper: this browser offers no WebGL\n");
        return false;
    }
    emscripten_webgl_make_context_current(context_);

    engine::Engine& engine = engine::Engine::shared();
    engine.reset();
    engine::Files::shared().setRoots({kResDir});
    engine::Settings::shared().open(saveFile());
    struct stat info;
    // Remembers which file was there at the start, so that only a later replacement is copied to
    // the storage. 0 stands for no file, so the first save ever written counts as a change too.
    saveIdentity_ = stat(saveFile().c_str(), &info) == 0 ? info.st_ino : 0;

    audio_ = std::make_unique<WebAudio>();
    engine.setAudio(audio_.get());
    engine.setRenderer(&renderer_);
    // Gives the engine its surface size before the launch. A page held in portrait already goes to
    // the background here.
    resize();

    app_ = std::move(app);
    // Keeps the bindings whose key is in kBindableKeys and that have a point; others are passed
    // over. Each gets a fixed touch id after the mouse's: if kMouseTouch is 0, two bindings get 1
    // and 2, and screen fingers start at 3.
    for (engine::KeyTouch& binding : app_->keyTouches())
        for (const KeyName& key : kBindableKeys)
            if (binding.key == key.name && binding.point)
                heldKeys_.push_back({key.codes, key.trigger, kMouseTouch + 1 + static_cast<int>(heldKeys_.size()), std::move(binding.point)});
    firstFinger_ = kMouseTouch + 1 + static_cast<int>(heldKeys_.size());

    // Presses count only on the canvas, but moves and releases are watched on the whole window, so
    // a drag that leaves the canvas goes on and its release is still seen.
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                 [](int, const EmscriptenFocusEvent*, void* host) -> EM_BOOL {
                                     static_cast<WebHost*>(host)->cancelAll();   // releases elsewhere never come back
                                     return EM_FALSE;
                                 });
    sniperWatchOrientation(this);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onResize);
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_TRUE,
                                             reinterpret_cast<em_webgl_context_callback>(onContextLost));
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_TRUE,
                                                 reinterpret_cast<em_webgl_context_callback>(onContextRestored));

    engine.setApplication(app_.get());
    if (!engine.launch()) {
        std::fprintf(stderr, "sniper: the application did not start\n");
        return false;
    }
    return true;
}

// Does nothing in a test, where step() drives the game, nor while the game is in the background or
// the WebGL context is lost. The time is turned from milliseconds into nanoseconds for the pacer:
// 16.7 becomes 16,700,000. The end is checked before each frame, as a frame can end the game.
void WebHost::animationFrame(double nowMilliseconds)
{
    if (options_.test || background_ || contextLost_)
        return;
    const int due = pacer_.due(static_cast<int64_t>(nowMilliseconds * 1e6));
    for (int n = 0; n < due && !engine::Engine::shared().hasEnded(); ++n)
        runFrame();
}

// Asks neither the pacer nor the background state: the given number of frames runs unless the game
// ends first.
void WebHost::step(int frames)
{
    for (int n = 0; n < frames && !engine::Engine::shared().hasEnded(); ++n)
        runFrame();
}

// The counter goes up first because the test clock and sensorLive() read it. The gamepad is polled
// before aim_.frame(), so the stick's position counts in this same frame, and the tilt is queued
// before the engine runs. When the engine is not animating, input is still polled and the save
// still checked.
void WebHost::runFrame()
{
    engine::Engine& engine = engine::Engine::shared();
    ++frame_;
    pollGamepads();
    if (!sensorLive())
        if (const std::optional<std::array<float, 3>> g = aim_.frame())
            queueTilt((*g)[0], (*g)[1], (*g)[2]);
    if (engine.isAnimating()) {
        engine.frame();
        if (!firstFrameReported_) {
            firstFrameReported_ = true;
            sniperFirstFrame();
        }
    }
    syncSaveFile();
    if (engine.hasEnded()) {
        emscripten_cancel_main_loop();
        std::printf("sniper: the game has ended\n");
    }
}

// A flush replaces the save file with a new one; when it has, the storage gets the new file.
void WebHost::syncSaveFile()
{
    struct stat info;
    // The inode number tells one file from the next: a flush that puts a new file in place changes
    // it, even though the path stays the same.
    const unsigned long long identity = stat(saveFile().c_str(), &info) == 0 ? info.st_ino : 0;
    if (identity == saveIdentity_)
        return;
    saveIdentity_ = identity;
    // One sync runs at a time, and changes during it are merged. If the save is replaced at frames
    // 10, 12 and 14 and the first sync ends at frame 20, one more sync follows then, which carries
    // the file of frame 14.
    if (syncing_) {
        syncAgain_ = true;
        return;
    }
    syncing_ = true;
    sniperSyncSave(this);
}

// Called when a sync has ended, well or not. syncing_ is set again before the second sync starts,
// so that a frame in between does not start one of its own.
void WebHost::saveSynced()
{
    syncing_ = false;
    if (syncAgain_) {
        syncAgain_ = false;
        syncing_ = true;
        sniperSyncSave(this);
    }
}

// Each axis of the buffer is the CSS size times the pixel ratio, rounded and held between 1 and
// twice the design size. With a design width of, say, 480, a canvas 800 CSS pixels wide at ratio 3
// would want 2400 and gets 960. The lower bound keeps a canvas without layout from giving a size
// of 0.
void WebHost::resize()
{
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = sniperPixelRatio();
    const auto buffer = [ratio](double css, float design) {
        return std::clamp(static_cast<int>(std::lround(css * ratio)), 1,
                          static_cast<int>(design * kMostBufferPerDesign));
    };
    const int w = buffer(cssW, engine::kDesignWidth), h = buffer(cssH, engine::kDesignHeight);
    sniperSetCanvasSize(w, h);
    engine::Engine::shared().setSurfaceSize(w, h);
    // Turning the device also resizes the window, so the portrait state is read again here.
    portrait_ = sniperPortrait() != 0;
    updateBackground();
}

// Hidden or held in portrait, the game is in the background; shown in landscape it comes back.
void WebHost::updateBackground()
{
    // Only a change of the combined state acts. A hidden page that is then turned to portrait does
    // not enter the background twice, and showing it again while still in portrait does not bring
    // the game back. Fingers are cancelled before the engine goes to the background.
    engine::Engine& engine = engine::Engine::shared();
    const bool away = hidden_ || portrait_;
    if (away && !background_) {
        background_ = true;
        cancelAll();
        engine.enterBackground();
        pacer_.stop();
    } else if (!away && background_) {
        background_ = false;
        engine.enterForeground();
    }
}

// Goes from CSS pixels on the canvas to surface pixels and then to design units. On a canvas 400
// CSS pixels wide with a surface of 800, x = 100 is surface pixel 200. A canvas without size gives
// the default point instead of a division by zero.
engine::Point WebHost::toDesign(double cssX, double cssY) const
{
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const engine::Engine& engine = engine::Engine::shared();
    if (cssW <= 0 || cssH <= 0)
        return {};
    return engine.surfaceToDesign(static_cast<float>(cssX * engine.surfaceWidth() / cssW),
                                  static_cast<float>(cssY * engine.surfaceHeight() / cssH));
}

// Keeps down_ in step with what the engine is told. The point must be taken by value: callers pass
// down_[id], which the erase below destroys before the point is queued.
void WebHost::touch(engine::TouchPhase phase, int id, engine::Point at)
{
    if (phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved)
        down_[id] = at;
    else
        down_.erase(id);
    engine::Engine::shared().queueTouch(phase, {id, at});
}

// Queues the cancels directly, since touch() would erase from down_ during the loop over it. With
// fingers_ empty, later moves and releases of those fingers are ignored. padDown_ keeps its
// values, so pollGamepads() sees no change for a trigger held throughout, and the trigger has to
// be let go and pulled again.
void WebHost::cancelAll()
{
    for (const auto& [id, at] : down_)
        engine::Engine::shared().queueTouch(engine::TouchPhase::Cancelled, {id, at});
    down_.clear();
    fingers_.clear();
    keysDown_.clear();
    pad_.reset();
    aim_.releaseAll();
}

// A held finger is down while any of its keys or its gamepad trigger holds it.
void WebHost::holdChanged(const HeldKey& binding)
{
    // With both Shift keys down, letting one go changes nothing; the finger ends with the last key
    // or trigger that holds it. The point is asked for when the hold begins, and the end uses the
    // last point stored.
    const bool anyHeld = padDown_[binding.trigger] ||
                         std::any_of(binding.codes.begin(), binding.codes.end(), [&](const char* c) { return keysDown_[c]; });
    const bool isDown = down_.count(binding.id) != 0;
    if (anyHeld && !isDown)
        touch(engine::TouchPhase::Began, binding.id, binding.point());
    else if (!anyHeld && isDown)
        touch(engine::TouchPhase::Ended, binding.id, down_[binding.id]);
}

// The first standard gamepad that is connected: its left stick aims, its triggers hold, its
// buttons touch.
void WebHost::pollGamepads()
{
    // The browser's gamepad state has to be sampled before the status calls below can read it.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS)
        return;
    EmscriptenGamepadEvent pad;
    bool found = false;
    for (int i = 0; i < emscripten_get_num_gamepads() && !found; ++i)
        found = emscripten_get_gamepad_status(i, &pad) == EMSCRIPTEN_RESULT_SUCCESS && pad.connected &&
                std::strcmp(pad.mapping, "standard") == 0;
    // False for everything when no pad was found, so unplugging one lets go of whatever it held.
    // The test of found comes first because pad is then not filled in. A button also counts as
    // pressed once its analog value reaches 0.5.
    const auto pressed = [&](int button) {
        return found && button < pad.numButtons && (pad.digitalButton[button] || pad.analogButton[button] >= kTriggerHeld);
    };
    // Without a pad or with fewer than two axes the stick is set to the centre, so the last aim
    // does not linger.
    const bool stick = found && pad.numAxes >= 2;
    aim_.setStick(stick ? static_cast<float>(std::clamp(pad.axis[0], -1.0, 1.0)) : 0,
                  stick ? static_cast<float>(-std::clamp(pad.axis[1], -1.0, 1.0)) : 0);   // the API's y points down
    for (const HeldKey& binding : heldKeys_)
        if (const bool now = pressed(binding.trigger); now != padDown_[binding.trigger]) {
            // Stored before the call, because holdChanged() reads padDown_ to decide whether the
            // finger is held.
            padDown_[binding.trigger] = now;
            holdChanged(binding);
        }
    for (const PadTouchButton& touchButton : kPadTouchButtons)
        if (const bool now = pressed(touchButton.button); now != padDown_[touchButton.button]) {
            padDown_[touchButton.button] = now;
            padButton(touchButton.which, now);
        }
}

// A touches the middle of the screen, B the screen's BACK button, Start the level's pause button;
// each holds the mouse's finger while it is down, as a click would.
void WebHost::padButton(PadButton which, bool down)
{
    // The mouse and the gamepad share one finger, so pad_ decides whether this release may end it.
    // It is told on both press and release whether that finger is down.
    if (!down) {
        if (pad_.release(down_.count(kMouseTouch)))
            touch(engine::TouchPhase::Ended, kMouseTouch, down_[kMouseTouch]);
        return;
    }
    const bool mouseDown = down_.count(kMouseTouch) != 0;
    if (const std::optional<engine::Point> at = pad_.press(engine::Engine::shared().runningScene(), which, mouseDown)) {
        WebAudio::unlock();
        touch(engine::TouchPhase::Began, kMouseTouch, *at);
    }
}

// Sensor and aiming controls both pass through here, so lastTilt_, which state() reports, is the
// last tilt sent from either.
void WebHost::queueTilt(float x, float y, float z)
{
    lastTilt_ = {x, y, z};
    engine::Engine::shared().queueTilt(x, y, z);
}

// sensorAt_ is negative until the first reading. A reading at frame 100 counts up to and including
// frame 130. As this is measured in frames, time in the background does not age it.
bool WebHost::sensorLive() const
{
    return sensorAt_ >= 0 && frame_ - sensorAt_ <= kSensorQuietFrames;
}

// The screen angle is read anew for each reading, since the screen may have turned since the last
// one. Marking the time also makes runFrame() leave the tilt to the sensor.
void WebHost::orientation(double beta, double gamma)
{
    sensorAt_ = frame_;
    const std::array<float, 3> g = tiltFromOrientation(beta, gamma, sniperScreenAngle());
    queueTilt(g[0], g[1], g[2]);
}

// Describes the host as JSON text. The reference is to a member, which the next call overwrites.
const std::string& WebHost::state()
{
    const engine::Engine& engine = engine::Engine::shared();
    char text[256];
    std::snprintf(text, sizeof text,
                  "{\"tilt\":[%.4f,%.4f,%.4f],\"buffer\":[%d,%d],\"background\":%s,\"portrait\":%s,"
                  "\"hidden\":%s,\"sensor\":%s,\"frames\":%ld,\"touches\":%zu}",
                  lastTilt_[0], lastTilt_[1], lastTilt_[2], engine.surfaceWidth(), engine.surfaceHeight(),
                  background_ ? "true" : "false", portrait_ ? "true" : "false", hidden_ ? "true" : "false",
                  sensorLive() ? "true" : "false", frame_, down_.size());
    state_ = text;
    return state_;
}

EM_BOOL WebHost::onMouse(int type, const EmscriptenMouseEvent* event, void* data)
{
    auto* host = static_cast<WebHost*>(data);
    const engine::Point at = host->toDesign(event->targetX, event->targetY);
    // The right button is the aiming stick.
    constexpr unsigned short kRightButton = 2, kRightButtons = 2;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == kRightButton) {
        host->aim_.dragBegan(at);
        return EM_TRUE;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEUP && event->button == kRightButton) {
        host->aim_.dragEnded();
        return EM_FALSE;
    }
    // A move with the right button held does not stop here, since the left button may be dragging
    // the finger at the same time. In buttons the right button is the bit worth 2, while in button
    // it is the index 2.
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && (event->buttons & kRightButtons))
        host->aim_.dragMoved(at);
    // Presses and releases count for the left button only. Moves are let through because button
    // says nothing useful for them; they are judged by buttons below.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE)
        return EM_FALSE;
    const bool isDown = host->down_.count(kMouseTouch) != 0;
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        WebAudio::unlock();
        // The finger may already be down from the gamepad, and one id must not begin twice.
        if (!isDown)
            host->touch(engine::TouchPhase::Began, kMouseTouch, at);
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        // Needs the left button as well, so that a mouse merely passing over does not drag a
        // finger the gamepad holds.
        if (isDown && (event->buttons & 1))
            host->touch(engine::TouchPhase::Moved, kMouseTouch, at);
        return EM_FALSE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (isDown)
            host->touch(engine::TouchPhase::Ended, kMouseTouch, at);
        return EM_FALSE;
    default:
        return EM_FALSE;
    }
}

EM_BOOL WebHost::onTouch(int type, const EmscriptenTouchEvent* event, void* data)
{
    auto* host = static_cast<WebHost*>(data);
    WebAudio::unlock();
    std::vector<engine::Touch> began;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        // The list also holds fingers that rest unmoved; only the changed ones belong to this
        // event.
        if (!point.isChanged)
            continue;
        const engine::Point at = host->toDesign(point.targetX, point.targetY);
        const auto known = host->fingers_.find(point.identifier);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (known != host->fingers_.end())
                continue;
            // Takes the lowest free id, as browser identifiers may be any number. With
            // firstFinger_ at 3, two fingers get 3 and 4; when the first lifts, the next new one
            // gets 3 again.
            int id = host->firstFinger_;
            while (host->down_.count(id))
                ++id;
            host->fingers_[point.identifier] = id;
            // Stored at once and not through touch(), so that the next finger of the same event
            // finds this id taken, while the begins are queued together after the loop.
            host->down_[id] = at;
            began.push_back({id, at});   // the fingers of one event form one set
            continue;
        }
        // A finger that cancelAll() has dropped is unknown here, so its remaining moves and its
        // release do nothing.
        if (known == host->fingers_.end())
            continue;
        const int id = known->second;
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            host->touch(engine::TouchPhase::Moved, id, at);
        } else {
            host->fingers_.erase(known);
            host->touch(type == EMSCRIPTEN_EVENT_TOUCHEND ? engine::TouchPhase::Ended : engine::TouchPhase::Cancelled, id, at);
        }
    }
    if (!began.empty())
        engine::Engine::shared().queueTouches(engine::TouchPhase::Began, began.data(), began.size());
    return EM_TRUE;   // no mouse events made up from the touches, no scrolling
}

EM_BOOL WebHost::onKey(int type, const EmscriptenKeyboardEvent* event, void* data)
{
    auto* host = static_cast<WebHost*>(data);
    const std::string code = event->code;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (down)
        WebAudio::unlock();
    // A repeat brings no new state. A key held through cancelAll() sends nothing but repeats, so
    // it has to be pressed afresh to count again.
    if (down && event->repeat)
        return EM_TRUE;
    // Must come before the loops below: holdChanged() and the tilt sums both read keysDown_.
    host->keysDown_[code] = down;
    bool used = false;
    for (const HeldKey& binding : host->heldKeys_) {
        if (std::none_of(binding.codes.begin(), binding.codes.end(), [&](const char* c) { return code == c; }))
            continue;
        used = true;
        host->holdChanged(binding);
    }
    const bool tiltKey = std::any_of(kTiltKeys.begin(), kTiltKeys.end(), [&](const TiltKey& t) { return code == t.code; });
    // The axes are summed afresh from all keys held, so opposite keys cancel out: ArrowRight with
    // KeyA gives 0. ArrowRight with KeyD gives 2, which is passed on as it is.
    std::array<int, 2> axes {0, 0};
    for (const TiltKey& t : kTiltKeys)
        if (host->keysDown_[t.code])
            axes[std::size_t(t.axis)] += t.sign;
    host->aim_.setKeys(axes[0], axes[1]);
    return used || tiltKey ? EM_TRUE : EM_FALSE;   // the page does not scroll on the game's keys
}

EM_BOOL WebHost::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data)
{
    auto* host = static_cast<WebHost*>(data);
    host->hidden_ = event->hidden != 0;
    host->updateBackground();
    return EM_FALSE;
}

EM_BOOL WebHost::onResize(int, const EmscriptenUiEvent*, void* data)
{
    static_cast<WebHost*>(data)->resize();
    return EM_FALSE;
}

// Stops animationFrame() from drawing until the browser gives the context back.
EM_BOOL WebHost::onContextLost(int, const void*, void* data)
{
    static_cast<WebHost*>(data)->contextLost_ = true;
    return EM_TRUE;   // asks the browser to give the context back
}

// GL objects do not survive a lost context. The context is made current first, so that the engine
// can build them again in surfaceRecreated(), at the size it already had.
EM_BOOL WebHost::onContextRestored(int, const void*, void* data)
{
    auto* host = static_cast<WebHost*>(data);
    host->contextLost_ = false;
    emscripten_webgl_make_context_current(host->context_);
    engine::Engine& engine = engine::Engine::shared();
    engine.surfaceRecreated(engine.surfaceWidth(), engine.surfaceHeight());
    host->pacer_.stop();
    return EM_TRUE;
}

} // namespace hosts

// Called by the storage sync started in syncSaveFile when it is done.
extern "C" EMSCRIPTEN_KEEPALIVE void web_save_synced(void* data)
{
    // data is the host that was handed to sniperSyncSave(). The page calls this function by name
    // through Module, so a new name has to be changed there too.
    static_cast<hosts::WebHost*>(data)->saveSynced();
}

// Called by the page's orientation listener with a real reading.
extern "C" EMSCRIPTEN_KEEPALIVE void web_orientation(void* data, double beta, double gamma)
{
    static_cast<hosts::WebHost*>(data)->orientation(beta, gamma);
}
