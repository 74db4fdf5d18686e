// JniAudio: the engine's audio on Android, played by the host application. Every call the audio
// rules let through goes to a static method of kelvarin/smsPack/GameAudio with the resolved file
// path; a host without that class or method plays nothing.
//   preload(String path)              playMusic(String path, boolean loop)
//   stopMusic(boolean release)        pauseMusic()   resumeMusic()   rewindMusic()
//   playEffect(String path)           end()
#pragma once

#include "app/HostBridge.h"
#include "engine/audio/Audio.h"

namespace hosts {

extern const char* const kAudioClass;   // "kelvarin/smsPack/GameAudio"
extern const BridgeMethod kAudioPreload, kAudioPlayMusic, kAudioStopMusic, kAudioPauseMusic, kAudioResumeMusic,
    kAudioRewindMusic, kAudioPlayEffect, kAudioEnd;

class JniAudio : public engine::Audio {
protected:
    void doPreload(const std::string& path) override;
    void doPlay(const std::string& path, bool loop) override;
    void doStop(bool release) override;
    void doPause() override;
    void doResume() override;
    void doRewind() override;
    void doEffect(const std::string& path) override;
    void doEnd() override;
};

} // namespace hosts
