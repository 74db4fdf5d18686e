// JniHost: the game inside an Android application. The host's GL render thread calls the entry
// points of kelvarin/smsPack/GameRenderer, all on that one thread:
//   nativeInit(width, height, nullRenderer)  a GL surface was created: the first call starts the
//                                            game, a later one rebuilds the GL state for the new
//                                            surface (nullRenderer draws nothing, for tests)
//   nativeFrame() -> int                     the engine frames due at 60 a second; -1 once ended
//   nativeTouchDown / nativeTouchUp(id, x, y), nativeTouchMove / nativeTouchCancel(ids, xs, ys)
//                                            surface pixels, origin top-left
//   nativeTilt(x, y, z, rotation)            accelerometer in m/s^2, device frame, display rotation
//   nativePause(), nativeResume()            the activity left and came back
//   nativeBackKey()                          the back key: a touch where the game wants it
//   nativeSetDataDir(dir), nativeSetResourceDir(dir), nativeSetLanguage(tag)   before nativeInit
//   nativeApplicationsCreated() -> int       GameApp objects made so far
// JNI_OnLoad registers these on GameRenderer (see JniTable.h);
// kelvarin/smsPack/JniTestHelper.exitApp() ends the game; host commands go back to that class,
// and the sound to kelvarin/smsPack/GameAudio (see JniAudio.h).
#pragma once

#include <memory>
#include <string>

namespace engine {
class Application;
class FramePacer;
class Renderer;
}

namespace hosts {

class JniAudio;
class JniBridge;

class JniHost {
public:
    static JniHost& shared();

    void surfaceCreated(int width, int height, bool nullRenderer);
    int frame();
    void pause();
    void resume();
    void backKey();
    void setDataDir(const std::string& dir);

private:
    JniHost();
    ~JniHost();
    void finish();

    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<engine::FramePacer> pacer_;
    std::unique_ptr<JniBridge> bridge_;
    std::unique_ptr<JniAudio> audio_;
    bool started_ = false;
    bool finished_ = false;
};

} // namespace hosts
