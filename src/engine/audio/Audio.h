// Audio: one background tune and any number of sound effects.
//
// The public calls resolve resource names through Files and keep the tune's state; back ends
// override the hooks. pause() acts on a playing tune only, resume() on a paused tune only,
// rewind() restarts a playing or paused tune from its beginning and plays it (a stopped tune is
// left alone). Going to the background pauses the tune and leaves effects alone. stop(true) also
// forgets the tune. After end() every call is still reported to onCall but nothing is carried out.
#pragma once

#include <string>

namespace engine {

class Audio {
public:
    enum class Tune { Stopped, Playing, Paused };

    virtual ~Audio() = default;

    void preload(const std::string& name);
    void play(const std::string& name, bool loop);
    void stop(bool release);
    void pause();
    void resume();
    void rewind();
    void effect(const std::string& name);
    void end();

    Tune tune() const { return tune_; }
    const std::string& tunePath() const { return tunePath_; }   // full path of the current tune
    bool ended() const { return ended_; }

protected:
    // Every public call, with the resolved path where there is one, before its rule is applied.
    virtual void onCall(const char* call, const std::string& path, bool loop);
    // Carried out only when the rule allows.
    virtual void doPreload(const std::string& path);
    virtual void doPlay(const std::string& path, bool loop);
    virtual void doStop(bool release);
    virtual void doPause();
    virtual void doResume();
    virtual void doRewind();
    virtual void doEffect(const std::string& path);
    virtual void doEnd();

private:
    Tune tune_ = Tune::Stopped;
    std::string tunePath_;
    bool ended_ = false;
};

// Plays nothing.
class SilentAudio : public Audio {};

} // namespace engine
