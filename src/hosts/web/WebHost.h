// WebHost: the game in a web page, on a WebGL 1 canvas that fills the window; the design area is
// stretched over it (exact fit). Frames run on the browser's animation frames, paced to exactly 60
// per second of wall-clock time (engine::FramePacer).
//
// Input: the mouse's left button is one finger and a touch screen's fingers are more, in design
// points; the application's held keys (Shift, Space) keep a finger down while held, as in the
// desktop host. The device-orientation reading is the tilt where the browser gives one; until it
// does, the arrow keys or WASD tilt the device by 0.3 g while held. The page going hidden sends
// the game to the background, shown again brings it back. The first touch, click or key lets the
// browser play sound.
//
// The save file lives in the browser's persistent storage (IndexedDB, mounted at kSaveDir before
// the program starts) and is written back there after every flush of the settings store.
//
// Test mode (--test): no frames run by themselves; the page's test driver runs them with
// web_step(), the clock reads floor(f · 1000 / 60) ms after f frames as in the headless host, and
// the canvas keeps its picture for reading back.
#pragma once

#include "hosts/web/WebAudio.h"
#include "hosts/web/WebOptions.h"

#include "engine/core/Application.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Platform.h"
#include "engine/input/Touch.h"
#include "engine/render/GLRenderer.h"

#include <emscripten/html5.h>

#include <array>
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
    bool testMode() const { return options_.test; }
    long frames() const { return frame_; }         // frames run so far

private:
    struct HeldKey {
        std::array<const char*, 2> codes;
        int id;
        std::function<engine::Point()> point;
    };

    void runFrame();
    void syncSaveFile();
    void resize();
    engine::Point toDesign(double cssX, double cssY) const;
    void touch(engine::TouchPhase phase, int id, engine::Point at);
    void cancelAll();
    void tiltFromKeys();
    void queueTilt(float x, float y, float z);

    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* host);
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* host);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* host);
    static EM_BOOL onOrientation(int type, const EmscriptenDeviceOrientationEvent* event, void* host);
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
    bool orientationSeen_ = false;           // the device gives tilt: the keys no longer do
    bool keyTilted_ = false;
    bool background_ = false;
    bool contextLost_ = false;

    unsigned long long saveIdentity_ = 0;    // the save file's inode: a flush makes a new file
    bool syncing_ = false;
    bool syncAgain_ = false;
};

} // namespace hosts
