#include "engine/Engine.h"

#include "engine/actions/ActionManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Notifications.h"
#include "engine/core/ReleasePool.h"
#include "engine/core/Settings.h"
#include "engine/scene/Scheduler.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

namespace {

constexpr const char* kForegroundNotification = "event_come_to_foreground";

// A scene the engine lets go of is dropped at the frame's drain, like a removed node, so that a
// callback that replaced its own scene finishes and nothing it points to dies inside the frame.
void releaseAtDrain(Ref<Scene>& slot)
{
    if (Scene* scene = slot.get()) {
        scene->retain();
        scene->autorelease();
    }
    slot.reset();
}

} // namespace

// The fade through black: the old scene fades out over the first half, the new one enters at the
// middle and comes out of black over the second half.
struct Engine::Fade {
    Ref<Scene> incoming;
    unsigned long halfFrames = 1;
    unsigned long advances = 0;
    unsigned long startFrame = 0;   // the frame it began in; it first advances in the next one
    bool swapped = false;

    float blackness() const
    {
        const double k = static_cast<double>(advances), h = static_cast<double>(halfFrames);
        return static_cast<float>(advances <= halfFrames ? k / h : 1.0 - (k - h) / h);
    }
};

Engine& Engine::shared()
{
    // Never destroyed: objects it holds may outlive other statics at exit.
    static Engine* engine = new Engine;
    return *engine;
}

Engine::Engine()
    : silent_(std::make_unique<SilentAudio>()),
      scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      touches_(std::make_unique<TouchDispatcher>())
{
    input_.reserve(64);
    touchBuffer_.reserve(64);
    install(this);
}

Engine::~Engine() = default;

namespace {

// Nodes reach the engine through NodeRuntime from the start, before anyone asks for the engine.
[[maybe_unused]] const Engine& kInstalled = Engine::shared();

// A scene that goes: its touches end with a cancel, then its actions and timers stop.
void stopScene(Scene& scene)
{
    if (scene.isRunning())
        scene.leaveRunningScene();
    scene.cleanup();
}

} // namespace

// Hosts -------------------------------------------------------------------------------------------

bool Engine::launch()
{
    return app_ ? app_->launched() : false;
}

void Engine::setRenderer(Renderer* renderer)
{
    renderer_ = renderer;
}

void Engine::setAudio(Audio* audio)
{
    audio_ = audio;
}

Audio& Engine::audio() const
{
    return audio_ ? *audio_ : *silent_;
}

void Engine::setSurfaceSize(int width, int height)
{
    if (width > 0 && height > 0) {
        surfaceWidth_ = width;
        surfaceHeight_ = height;
    }
}

Point Engine::surfaceToDesign(float px, float py) const
{
    return {px * kDesignWidth / static_cast<float>(surfaceWidth_),
            (static_cast<float>(surfaceHeight_) - py) * kDesignHeight / static_cast<float>(surfaceHeight_)};
}

void Engine::surfaceRecreated(int width, int height)
{
    setSurfaceSize(width, height);
    if (renderer_)
        renderer_->contextLost();
    Notifications::shared().post(kForegroundNotification);
}

void Engine::enterBackground()
{
    if (app_)
        app_->wentToBackground();
    // The process may be killed in the background without another word.
    Settings::shared().finishWriting();
}

void Engine::enterForeground()
{
    if (app_)
        app_->cameToForeground();
}

void Engine::setDesignResolution(float, float)
{
    // The design area is fixed at 800 × 480 with exact fit; the call exists for the game's start-up.
}

// Input -------------------------------------------------------------------------------------------

void Engine::queueTouches(TouchPhase phase, const Touch* touches, std::size_t count)
{
    if (count == 0)
        return;
    InputEvent event {InputEvent::Kind::Touches, phase, touchBuffer_.size(), count, 0, 0, 0};
    touchBuffer_.insert(touchBuffer_.end(), touches, touches + count);
    input_.push_back(event);
}

void Engine::queueTilt(float x, float y, float z)
{
    input_.push_back({InputEvent::Kind::Tilt, TouchPhase::Began, 0, 0, x, y, z});
}

void Engine::deliverInput()
{
    // Handlers may queue more input; that waits for the next frame.
    const std::size_t count = input_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const InputEvent event = input_[i];
        if (event.kind == InputEvent::Kind::Tilt) {
            touches_->dispatchTilt(event.x, event.y, event.z, running_.get());
        } else if (!fade_ && running_) {
            touches_->dispatch(event.phase, touchBuffer_.data() + event.first, event.count, running_.get(),
                               overlay_.get());
        }
    }
    input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(count));
    if (input_.empty())
        touchBuffer_.clear();
}

// Scenes ------------------------------------------------------------------------------------------

void Engine::runWithScene(Scene* scene)
{
    if (!scene)
        return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    enterScene(scene);
    scene->onEnterTransitionDidFinish();
}

void Engine::replaceScene(Scene* scene)
{
    replaceScene(scene, 0);
}

void Engine::replaceScene(Scene* scene, double fadeSeconds)
{
    Ref<Scene> next = scene;
    releaseAtDrain(pending_);
    pending_ = std::move(next);
    pendingFade_ = fadeSeconds;
}

bool Engine::inTransition() const
{
    return fade_ != nullptr;
}

void Engine::setOverlay(Scene* overlay)
{
    Ref<Scene> next = overlay;
    if (overlay_ == next)
        return;
    dropOverlay();
    overlay_ = std::move(next);
    if (overlay_) {
        overlay_->onEnter();
        overlay_->onEnterTransitionDidFinish();
    }
}

// Released at the drain, like a removed node, so that a callback of the overlay can finish.
void Engine::dropOverlay()
{
    if (!overlay_)
        return;
    Ref<Scene> old = std::move(overlay_);
    overlay_.reset();
    stopScene(*old);
    releaseAtDrain(old);
}

void Engine::enterScene(Scene* scene)
{
    scene->onEnter();
}

// Fingers still down on the old scene are forgotten, so that the new one never sees a move or an
// end of a touch it did not see begin.
void Engine::exitScene(Scene* scene)
{
    stopScene(*scene);
    touches_->sceneChanged();
}

void Engine::changeScene()
{
    if (!pending_)
        return;
    Ref<Scene> next = std::move(pending_);
    pending_.reset();
    if (pendingFade_ > 0) {
        // A second fade asked for during one replaces the incoming scene.
        if (fade_ && !fade_->swapped) {
            releaseAtDrain(fade_->incoming);
            fade_->incoming = next;
            return;
        }
        fade_ = std::make_unique<Fade>();
        fade_->incoming = next;
        fade_->startFrame = frame_;
        fade_->halfFrames = std::max(1ul, framesFor(pendingFade_ / 2));
        if (running_)
            running_->setSuspendedTree(true);
        return;
    }
    if (fade_)
        releaseAtDrain(fade_->incoming);
    fade_.reset();
    Ref<Scene> old = running_;
    if (old)
        exitScene(old.get());
    releaseAtDrain(old);
    running_ = next;
    enterScene(next.get());
    if (running_ == next)
        next->onEnterTransitionDidFinish();
}

// The scenes swap at the fade's darkest frame, half-way, where neither shows; the new scene's
// transition ends with the fade.
void Engine::advanceFade()
{
    if (!fade_ || frame_ <= fade_->startFrame)
        return;
    ++fade_->advances;
    if (!fade_->swapped && fade_->advances >= fade_->halfFrames) {
        fade_->swapped = true;
        Ref<Scene> old = running_;
        if (old) {
            old->setSuspendedTree(false);
            exitScene(old.get());
        }
        releaseAtDrain(old);
        running_ = fade_->incoming;
        enterScene(running_.get());
    }
    if (fade_->swapped && fade_->advances >= 2 * fade_->halfFrames) {
        Ref<Scene> scene = running_;
        fade_.reset();
        if (scene)
            scene->onEnterTransitionDidFinish();
    }
}

// The frame ---------------------------------------------------------------------------------------

void Engine::frame()
{
    if (ended_)
        return;
    if (uploadAheadDue_)
        uploadAhead();
    ++frame_;
    const Scene* const shown = running_.get();
    deliverInput();
    changeScene();
    if (!paused_) {
        advanceFade();
        actions_->advance(frame_);
        scheduler_->advance(frame_);
    }
    draw();
    ReleasePool::shared().drain();
    // The pictures only the scene that left held go with it, so that memory stays flat from
    // screen to screen; what the new scene shows is held by its nodes.
    if (running_.get() != shown)
        TextureCache::shared().removeUnused();
    if (endRequested_)
        finishEnd();
}

void Engine::draw()
{
    if (!renderer_)
        return;
    renderer_->beginFrame(surfaceWidth_, surfaceHeight_);
    if (running_)
        running_->visit(*renderer_, 255);
    if (fade_) {
        const auto a = static_cast<uint8_t>(std::lround(255.0f * fade_->blackness()));
        const Color4B black {0, 0, 0, a};
        const Vertex corners[4] = {{{0, 0}, 0, 0, black}, {{kDesignWidth, 0}, 0, 0, black},
                                   {{kDesignWidth, kDesignHeight}, 0, 0, black}, {{0, kDesignHeight}, 0, 0, black}};
        if (a > 0)
            renderer_->quad(nullptr, corners);
    }
    if (overlay_)
        overlay_->visit(*renderer_, 255);
    renderer_->endFrame();
    uploadAheadDue_ = true;
}

// Pictures decoded ahead (for the next screen, or the scene a fade is bringing in) go up to the
// device between frames, a few milliseconds' worth a frame, so that the frame that first shows
// them does not carry the uploads. They go up as the next frame begins, after the host presented
// the last one: never before the first frame, which they would only delay.
void Engine::uploadAhead()
{
    uploadAheadDue_ = false;
    if (!renderer_)
        return;
    constexpr auto kBudget = std::chrono::milliseconds(3);
    const auto start = std::chrono::steady_clock::now();
    bool spent = false;
    TextureCache::shared().forEach([&](const Texture& texture) {
        if (!spent && renderer_->uploadAhead(texture))
            spent = std::chrono::steady_clock::now() - start >= kBudget;
    });
}

void Engine::finishEnd()
{
    endRequested_ = false;
    ended_ = true;
    fade_.reset();
    if (running_) {
        Ref<Scene> scene = std::move(running_);
        running_.reset();
        exitScene(scene.get());
    }
    pending_.reset();
    dropOverlay();
    audio().end();
    ReleasePool::shared().drain();
    Settings::shared().finishWriting();
}

void Engine::reset()
{
    if (running_) {
        Ref<Scene> scene = std::move(running_);
        running_.reset();
        exitScene(scene.get());
    }
    pending_.reset();
    dropOverlay();
    fade_.reset();
    actions_->clear();
    scheduler_->clear();
    touches_->clear();
    input_.clear();
    touchBuffer_.clear();
    ReleasePool::shared().drain();
    app_ = nullptr;
    renderer_ = nullptr;
    audio_ = nullptr;
    surfaceWidth_ = 800;
    surfaceHeight_ = 480;
    frame_ = 0;
    uploadAheadDue_ = false;
    paused_ = false;
    animating_ = true;
    endRequested_ = false;
    ended_ = false;
}

} // namespace engine
