// WebHost: the game in a web page, on a WebGL 1 canvas that fills the window; the design area is
// stretched over it (exact fit), drawn at the device's pixel ratio up to twice the design size on
// each axis. Frames run on the browser's animation frames, paced to exactly 60 per second of
// wall-clock time (engine::FramePacer).
//
// Input: the mouse's left button is one finger and a touch screen's fingers are more, in design
// points; the application's held keys (Shift, Space) keep a finger down while held, as in the
// desktop host, and so do a gamepad's triggers. The device-orientation sensor tilts the game once
// it sends real readings; until then, and whenever it falls silent, the arrow keys or WASD, the
// right mouse button and a gamepad's left stick tilt it (hosts::AimControl). A gamepad's A touches
// the middle of the screen, B the screen's BACK button, Start the level's pause button. The page
// going hidden, or turned to portrait (where the page shows a hint to turn the phone), sends the
// game to the background; shown again in landscape brings it back. The first touch, click or key
// lets the browser play sound.
//
// The save file lives in the browser's persistent storage (IndexedDB, mounted at kSaveDir before
// the program starts) and is written back there after every flush of the settings store.
//
// Test mode (--test): no frames run by themselves; the page's test driver runs them with
// web_step(), the clock reads floor(f · 1000 / 60) ms after f frames as in the headless host, and
// the canvas keeps its picture for reading back.
#pragma once

#include "hosts/autoplay/ScreenButtons.h"
#include "hosts/common/AimControl.h"
#include "hosts/web/WebAudio.h"
#include "hosts/web/WebOptions.h"

#include "engine/core/Application.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Platform.h"
#include "engine/input/Touch.h"
#include "engine/render/GLRenderer.h"

#include <emscripten/html5.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hosts {

class WebHost {
public:
    static constexpr const char* kCanvas = "#canvas";
    static constexpr const char* kSaveDir = "/save";
    static constexpr const char* kResDir = "/res";

    explicit WebHost(WebOptions options);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Sets up the page's services and launches the application; false with a message on stderr.
    bool start(std::unique_ptr<engine::Application> app);
    void animationFrame(double nowMilliseconds);   // the browser's frame: runs the frames due
    void step(int frames);                         // test mode: runs exactly this many frames
    void saveSynced();                             // the storage has taken the save file
    void orientation(double beta, double gamma);   // a real reading of the orientation sensor
    bool testMode() const { return options_.test; }
    long frames() const { return frame_; }         // frames run so far
    // What the page's tests look at, as JSON: the last tilt delivered, the drawing buffer's size,
    // whether the game is in the background and why, whether the sensor counts, the touches down.
    const std::string& state();

private:
    struct HeldKey {
        std::array<const char*, 2> codes;
        int trigger;
        int id;
        std::function<engine::Point()> point;
    };

    void runFrame();
    void syncSaveFile();
    void resize();
    void updateBackground();
    engine::Point toDesign(double cssX, double cssY) const;
    void touch(engine::TouchPhase phase, int id, engine::Point at);
    void holdChanged(const HeldKey& binding);
    void cancelAll();
    void pollGamepads();
    void padButton(PadButton which, bool down);
    void queueTilt(float x, float y, float z);
    bool sensorLive() const;

    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* host);
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* host);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* host);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* host);
    static EM_BOOL onResize(int type, const EmscriptenUiEvent* event, void* host);
    static EM_BOOL onContextLost(int type, const void* reserved, void* host);
    static EM_BOOL onContextRestored(int type, const void* reserved, void* host);

    WebOptions options_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    engine::GLRenderer renderer_;
    std::unique_ptr<WebAudio> audio_;
    std::unique_ptr<engine::Application> app_;
    engine::FramePacer pacer_ {engine::FramePacer::Caller::DisplayPaced};
    long frame_ = 0;
    bool firstFrameReported_ = false;

    std::vector<HeldKey> heldKeys_;
    std::map<std::string, bool> keysDown_;   // by KeyboardEvent.code
    std::map<int, engine::Point> down_;      // touches down, by id
    std::map<long, int> fingers_;            // a touch screen's fingers down, and their touch ids
    int firstFinger_ = 1;
    AimControl aim_;
    long sensorAt_ = -1;                     // the frame of the sensor's last real reading
    std::array<float, 3> lastTilt_ {0, 0, -1};
    std::map<int, bool> padDown_;            // the gamepads' buttons held, by standard number
    PadFinger pad_;                          // a gamepad button holds the mouse's finger
    bool hidden_ = false;
    bool portrait_ = false;
    bool background_ = false;
    bool contextLost_ = false;
    std::string state_;

    unsigned long long saveIdentity_ = 0;    // the save file's inode: a flush makes a new file
    bool syncing_ = false;
    bool syncAgain_ = false;
};

} // namespace hosts
