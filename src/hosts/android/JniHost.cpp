/*
 * Connects the Java side of the Android application to the engine. The VM enters through
 * JNI_OnLoad and the exported native functions, which convert Java arguments and pass them to the
 * engine or to the one JniHost. JniHost owns the renderer, audio, command bridge and application,
 * and moves through three states: not started, started by the first surface, and finished once the
 * engine has ended. Frames, pausing and the back key act only in the started state. Touches and
 * tilt are queued for the engine, and frame runs as many game frames as the pacer says are due.
 */
#include "hosts/android/JniHost.h"

#include "app/GameApp.h"
#include "engine/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Platform.h"
#include "engine/core/Settings.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Renderer.h"
#include "hosts/android/DeviceInput.h"
#include "hosts/android/JniAudio.h"
#include "hosts/android/JniBridge.h"
#include "hosts/android/JniCall.h"
#include "hosts/android/JniSignature.h"
#include "hosts/android/JniTable.h"

#include <chrono>
#include <optional>
#include <ctime>
#include <jni.h>
#include <string>
#include <vector>

namespace hosts {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_4;   // 65540
const char* const kSettingsFile = "/settings.txt";
// The finger the back key puts down; Android numbers real pointers from 0 up, well below this.
constexpr int kBackKeyTouch = 1 << 20;

// The steady clock does not jump when the time of day is changed, so the pacer sees only elapsed
// time.
int64_t monotonicNanoseconds()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

// Touches of one host event, as one set.
void queueTouches(JNIEnv* env, engine::TouchPhase phase, jintArray ids, jfloatArray xs, jfloatArray ys)
{
    if (!ids || !xs || !ys)
        return;
    const jsize count = env->GetArrayLength(ids);
    // A coordinate array shorter than ids drops the whole event; surplus coordinates are ignored.
    if (env->GetArrayLength(xs) < count || env->GetArrayLength(ys) < count)
        return;
    // The region calls below copy the Java arrays, so nothing has to be released afterwards.
    std::vector<jint> id(static_cast<std::size_t>(count));
    std::vector<jfloat> x(id.size()), y(id.size());
    env->GetIntArrayRegion(ids, 0, count, id.data());
    env->GetFloatArrayRegion(xs, 0, count, x.data());
    env->GetFloatArrayRegion(ys, 0, count, y.data());
    engine::Engine& engine = engine::Engine::shared();
    std::vector<engine::Touch> touches;
    for (std::size_t i = 0; i < id.size(); ++i)
        touches.push_back({id[i], engine.surfaceToDesign(x[i], y[i])});
    engine.queueTouches(phase, touches.data(), touches.size());
}

void queueTouch(engine::TouchPhase phase, jint id, jfloat x, jfloat y)
{
    engine::Engine& engine = engine::Engine::shared();
    engine.queueTouch(phase, {id, engine.surfaceToDesign(x, y)});
}

} // namespace

JniHost& JniHost::shared()
{
    // Made on first use and kept for the life of the process, so the game's state outlasts a lost
    // surface.
    static JniHost host;
    return host;
}

JniHost::JniHost()
    : pacer_(std::make_unique<engine::FramePacer>(engine::FramePacer::Caller::DisplayPaced)), bridge_(std::make_unique<JniBridge>()), audio_(std::make_unique<JniAudio>())
{
}

JniHost::~JniHost() = default;

// The first call builds and launches the game; a later one only tells the engine about the new
// surface, or does nothing once the game has finished. nullRenderer counts in the first call only.
void JniHost::surfaceCreated(int width, int height, bool nullRenderer)
{
    engine::Engine& engine = engine::Engine::shared();
    if (started_) {
        // The old context and everything in it is gone; the same game goes on in the new one.
        if (!finished_)
            engine.surfaceRecreated(width, height);
        return;
    }
    started_ = true;
    if (nullRenderer)
        renderer_ = std::make_unique<engine::NullRenderer>();
    else
        renderer_ = std::make_unique<engine::GLRenderer>();
    engine::Platform& platform = engine::Platform::shared();
    platform.seedRandom(static_cast<long>(std::time(nullptr)));
    platform.setHostCommandSink(bridge_.get());
    // The engine gets plain pointers while the host keeps ownership. launch comes last, when the
    // renderer, audio, surface size and application are all set.
    engine.setRenderer(renderer_.get());
    engine.setAudio(audio_.get());
    engine.setSurfaceSize(width, height);
    app_ = createGameApplication();
    engine.setApplication(app_.get());
    engine.launch();
}

// Returns how many game frames ran, 0 before the start or while the engine is not animating, and
// -1 once finished. The call in which the game ends still returns its own count: with 3 frames due
// and the end in the first, it gives 1 and the next call gives -1.
int JniHost::frame()
{
    engine::Engine& engine = engine::Engine::shared();
    if (!started_ || finished_)
        return finished_ ? -1 : 0;
    if (!engine.isAnimating()) {
        pacer_->stop();
        return 0;
    }
    const int due = pacer_->due(monotonicNanoseconds());
    int ran = 0;
    // Each game frame can end the game or stop the animation, so both are checked again before the
    // next one.
    while (ran < due && engine.isAnimating() && !engine.hasEnded()) {
        engine.frame();
        ++ran;
    }
    // Done after the loop, so the application and renderer are not destroyed while a frame is
    // still running.
    if (engine.hasEnded())
        finish();
    return ran;
}

void JniHost::pause()
{
    if (started_ && !finished_)
        engine::Engine::shared().enterBackground();
}

void JniHost::resume()
{
    if (started_ && !finished_)
        engine::Engine::shared().enterForeground();
}

// The back key is a finger down and up where the running screen wants it, or nothing.
void JniHost::backKey()
{
    if (!started_ || finished_ || !app_)
        return;
    if (const std::optional<engine::Point> point = app_->backKeyTouch()) {
        engine::Engine& engine = engine::Engine::shared();
        // Both phases carry the same id, 1048576, and the same point, so they form one tap, kept
        // apart from real fingers.
        engine.queueTouch(engine::TouchPhase::Began, {kBackKeyTouch, *point});
        engine.queueTouch(engine::TouchPhase::Ended, {kBackKeyTouch, *point});
    }
}

void JniHost::setDataDir(const std::string& dir)
{
    // The file name starts with a slash, so dir needs no trailing one: /data/app gives
    // /data/app/settings.txt.
    engine::Settings::shared().open(dir + kSettingsFile);
    engine::Settings::shared().writeOnThread(true);
}

// The engine has ended: the application hears it once and goes; the GL objects go with the
// renderer while the context is still current.
void JniHost::finish()
{
    // From here on frame returns -1, and pause, resume and the back key do nothing.
    finished_ = true;
    engine::Engine& engine = engine::Engine::shared();
    if (app_)
        app_->destroyed();
    // The engine lets go of each object before its owner destroys it, so it is not left with a
    // dangling pointer. The application goes first, while the renderer still exists.
    engine.setApplication(nullptr);
    app_.reset();
    engine.setRenderer(nullptr);
    renderer_.reset();
    engine::Platform::shared().setHostCommandSink(nullptr);
}

} // namespace hosts

using hosts::JniHost;

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    // The VM is stored first because env depends on it. Returning JNI_ERR makes the VM refuse the
    // library, so a failed registration shows up at load time.
    hosts::JniBridge::setVm(vm);
    JNIEnv* env = hosts::JniBridge::env();
    if (!env || !hosts::registerNatives(env))
        return JNI_ERR;
    return hosts::kJniVersion;
}

JNIEXPORT void JNICALL Java_kelvarin_smsPack_JniTestHelper_exitApp(JNIEnv*, jclass)
{
    exitApp();
}

JNIEXPORT void JNICALL Java_kelvarin_smsPack_GameRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height,
                                                                     jboolean nullRenderer)
{
    JniHost::shared().surfaceCreated(width, height, nullRenderer == JNI_TRUE);
}

JNIEXPORT jint JNICALL Java_kelvarin_smsPack_GameRenderer_nativeFrame(JNIEnv*, jclass)
{
    return JniHost::shared().frame();
}

JNIEXPORT void JNICALL Java_kelvarin_smsPack_GameRenderer_nativeTouchDown(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    hosts::queueTouch(engine::TouchPhase::Began, id, x, y);
}

JNIEXPORT void JNICALL Java_kelvarin_smsPack_GameRenderer_nativeTouchUp(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    hosts::queueTouch(engine::TouchPhase::Ended, id, x, y);
}

JNIEXPORT void JNICALL Java_kelvarin_smsPack_GameRenderer_nativeTouchMove(JNIEnv* env, jclass, jintArray ids,
                                                                          jfloatArray xs, jfloatArray ys)
{
    hosts::queueTouches(env, engine::TouchPhase::Moved, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_kelvarin_smsPack_GameRenderer_nativeTouchCancel(JNIEnv* env, jclass, jintArray ids,
                                                                            jfloatArray xs, jfloatArray ys)
{
    hosts::queueTouches(env, engine::TouchPhase::Cancelled, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_kelvarin_smsPack_GameRenderer_nativeTilt(JNIEnv*, jclass, jfloat x, jfloat y, jfloat z,
                                                                     jint rotation)
{
    // The reading is turned to match the display and converted to g before the engine sees it.
    const hosts::Tilt tilt = hosts::tiltFromSensor(x, y, z, rotation);
    engine::Engine::shared().queueTilt(tilt.x, tilt.y, tilt.z);
}

JNIEXPORT void JNICALL Java_kelvarin_smsPack_GameRenderer_nativePause(JNIEnv*, jclass)
{
    JniHost::shared().pause();
}

JNIEXPORT void JNICALL Java_kelvarin_smsPack_GameRenderer_nativeResume(JNIEnv*, jclass)
{
    JniHost::shared().resume();
}

JNIEXPORT void JNICALL Java_kelvarin_smsPack_GameRenderer_nativeSetDataDir(JNIEnv* env, jclass, jstring dir)
{
    JniHost::shared().setDataDir(hosts::fromJava(env, dir));
}

JNIEXPORT void JNICALL Java_kelvarin_smsPack_GameRenderer_nativeSetResourceDir(JNIEnv* env, jclass, jstring dir)
{
    engine::Files::shared().setRoots({hosts::fromJava(env, dir)});
}

JNIEXPORT void JNICALL Java_kelvarin_smsPack_GameRenderer_nativeSetLanguage(JNIEnv* env, jclass, jstring tag)
{
    engine::Platform::shared().setLanguage(hosts::fromJava(env, tag));
}

JNIEXPORT jint JNICALL Java_kelvarin_smsPack_GameRenderer_nativeApplicationsCreated(JNIEnv*, jclass)
{
    return GameApp::instancesCreated();
}

JNIEXPORT void JNICALL Java_kelvarin_smsPack_GameRenderer_nativeBackKey(JNIEnv*, jclass)
{
    JniHost::shared().backKey();
}

} // extern "C"

namespace hosts {

namespace {

// The signature is taken from the function itself, so the table holds no hand-written copy that
// could drift from it. In JNI terms nativeInit, with two jint parameters, a jboolean and no
// result, is (IIZ)V; JNIEnv and jclass are not part of a signature.
template <class F>
NativeEntry renderer(const char* name, F* function)
{
    return {"kelvarin/smsPack/GameRenderer", name, jniSignature(function), reinterpret_cast<void*>(function), true};
}

} // namespace

// The table is built on the first call, and the returned reference stays valid afterwards. Each
// name must match the native method declared in the Java class. exitApp belongs to another class
// than the rest, so its entry is written out in full.
const std::vector<NativeEntry>& natives()
{
    static const std::vector<NativeEntry> entries = {
        renderer("nativeSetDataDir", Java_kelvarin_smsPack_GameRenderer_nativeSetDataDir),
        renderer("nativeSetResourceDir", Java_kelvarin_smsPack_GameRenderer_nativeSetResourceDir),
        renderer("nativeSetLanguage", Java_kelvarin_smsPack_GameRenderer_nativeSetLanguage),
        renderer("nativeInit", Java_kelvarin_smsPack_GameRenderer_nativeInit),
        renderer("nativeFrame", Java_kelvarin_smsPack_GameRenderer_nativeFrame),
        renderer("nativeTouchDown", Java_kelvarin_smsPack_GameRenderer_nativeTouchDown),
        renderer("nativeTouchMove", Java_kelvarin_smsPack_GameRenderer_nativeTouchMove),
        renderer("nativeTouchUp", Java_kelvarin_smsPack_GameRenderer_nativeTouchUp),
        renderer("nativeTouchCancel", Java_kelvarin_smsPack_GameRenderer_nativeTouchCancel),
        renderer("nativeTilt", Java_kelvarin_smsPack_GameRenderer_nativeTilt),
        renderer("nativePause", Java_kelvarin_smsPack_GameRenderer_nativePause),
        renderer("nativeResume", Java_kelvarin_smsPack_GameRenderer_nativeResume),
        renderer("nativeBackKey", Java_kelvarin_smsPack_GameRenderer_nativeBackKey),
        renderer("nativeApplicationsCreated", Java_kelvarin_smsPack_GameRenderer_nativeApplicationsCreated),
        {"kelvarin/smsPack/JniTestHelper", "exitApp", jniSignature(Java_kelvarin_smsPack_JniTestHelper_exitApp),
         reinterpret_cast<void*>(Java_kelvarin_smsPack_JniTestHelper_exitApp), false},
    };
    return entries;
}

} // namespace hosts
