// Engine: the frame loop, the running scene and its transitions, pause, stop and end, and the
// services hosts plug in (renderer, audio, surface size, application).
//
// frame() does, in this order:
//   1. deliver the input queued since the last frame (touches, tilt);
//   2. carry out a pending scene change;
//   3. unless paused: advance the running actions, then the per-frame steps in the order they were
//      scheduled, then the interval timers in the order they were scheduled;
//   4. draw the running scene (and the fade), then the overlay;
//   5. drain the release pool; if end() was called during this frame, end now.
// Time is counted in whole frames of 1/60 s.
//
// Scenes: runWithScene before the first frame. replaceScene without a transition is carried out
// in step 2 of the current frame when it is asked for in step 1, otherwise in step 2 of the next
// frame; until then the old scene runs, and nodes added to the new one beforehand enter with it.
// With a fade through black of d seconds the old scene fades out for d / 2 (it stops stepping when
// the fade starts), exits at the middle as the new one enters and starts running, and the new one
// gets entry-finished, and touches again, at the end. No touch is delivered during a transition.
// A scene the engine lets go of is released at the drain of that frame, like a removed node. As
// the old scene exits, each handler holding a touch gets its cancel, and the fingers then down are
// never delivered to the new scene.
//
// The overlay: one scene of its own that stays through scene changes, drawn above the running
// scene and its fade. Its nodes run (steps, timers, actions) and take touches as the running
// scene's do, asked before any node of the running scene of the same priority; a touch it does
// not swallow goes on to the running scene. It never changes what the running scene draws.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/scene/NodeRuntime.h"

#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class Audio;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

class Engine : public NodeRuntime {
public:
    static constexpr double kFrameSeconds = engine::kFrameSeconds;

    static Engine& shared();

    // Hosts.
    void setApplication(Application* app) { app_ = app; }   // not owned
    Application* application() const { return app_; }
    bool launch();                          // calls the application's launched hook
    void setRenderer(Renderer* renderer);   // not owned; null draws nothing
    Renderer* renderer() const { return renderer_; }
    void setAudio(Audio* audio);            // not owned; null plays nothing
    Audio& audio() const;
    void setSurfaceSize(int width, int height);
    int surfaceWidth() const { return surfaceWidth_; }
    int surfaceHeight() const { return surfaceHeight_; }
    // A surface pixel (origin top-left, y down) to design points.
    Point surfaceToDesign(float px, float py) const;
    // The GL surface was recreated: rebuild device state, reload textures, post
    // "event_come_to_foreground".
    void surfaceRecreated(int width, int height);
    void enterBackground();                 // the application's background hook
    void enterForeground();                 // the application's foreground hook

    // Game-facing settings of the display.
    void setDesignResolution(float width, float height);   // the design area is always 800 × 480
    Size designSize() const { return {kDesignWidth, kDesignHeight}; }
    Size winSize() const { return designSize(); }
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    double frameInterval() const { return frameInterval_; }

    // One frame.
    void frame();
    unsigned long frameNumber() const override { return frame_; }   // frames run so far; the current one inside frame()

    // Input, delivered in step 1 of the next frame. Touches passed in one call form one set.
    void queueTouches(TouchPhase phase, const Touch* touches, std::size_t count);
    void queueTouch(TouchPhase phase, const Touch& touch) { queueTouches(phase, &touch, 1); }
    void queueTilt(float x, float y, float z);

    // Scenes.
    void runWithScene(Scene* scene);        // before the first frame
    void replaceScene(Scene* scene);        // a second call before the change replaces the first
    void replaceScene(Scene* scene, double fadeSeconds);   // through black
    Scene* runningScene() const { return running_.get(); }
    bool inTransition() const;
    // Sets the overlay (see above), entering it at once; null takes it away. reset() drops it.
    void setOverlay(Scene* overlay);
    Scene* overlay() const { return overlay_.get(); }

    // Engine pause: no step, timer or action runs; input is delivered and frames drawn.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // The host stops and restarts calling frame().
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Takes effect at the end of the current frame.
    void end() { endRequested_ = true; }
    bool hasEnded() const { return ended_; }

    // What nodes reach of the engine (NodeRuntime).
    Scheduler& scheduler() override { return *scheduler_; }
    ActionManager& actions() override { return *actions_; }
    TouchDispatcher& touches() override { return *touches_; }

    // Back to the state before launch: no scene, no timers, actions, handlers or queued input,
    // frame 0, flags cleared. Hosts and tests start from here.
    void reset();

private:
    Engine();
    ~Engine();

    struct InputEvent {
        enum class Kind { Touches, Tilt } kind;
        TouchPhase phase;
        std::size_t first, count;   // into touchBuffer_
        float x, y, z;
    };
    struct Fade;

    void deliverInput();
    void changeScene();
    void advanceFade();
    void draw();
    void uploadAhead();
    void finishEnd();
    void enterScene(Scene* scene);
    void exitScene(Scene* scene);
    void dropOverlay();

    Application* app_ = nullptr;
    Renderer* renderer_ = nullptr;
    Audio* audio_ = nullptr;
    std::unique_ptr<Audio> silent_;
    int surfaceWidth_ = 800;
    int surfaceHeight_ = 480;
    double frameInterval_ = kFrameSeconds;

    unsigned long frame_ = 0;
    Ref<Scene> running_;
    Ref<Scene> pending_;
    Ref<Scene> overlay_;
    double pendingFade_ = 0;
    std::unique_ptr<Fade> fade_;

    bool paused_ = false;
    bool animating_ = true;
    bool endRequested_ = false;
    bool ended_ = false;
    bool uploadAheadDue_ = false;   // a frame was drawn, and presumably presented, since the last uploads ahead

    std::vector<InputEvent> input_;
    std::vector<Touch> touchBuffer_;

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<TouchDispatcher> touches_;
};

} // namespace engine
