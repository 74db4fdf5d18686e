// SdlAudio: the audio back end on SDL2_mixer. The tune is streamed (MP3 through the mixer's
// decoders) and loops when asked; effects are decoded once per file, kept, and mixed on free
// channels, several at once (the channel count grows when all are busy). Without an audio device
// it plays nothing and says so once on stderr. The mixer library is loaded only when this back end
// is made, so that a process on another back end never maps it; with no sound device or server on
// the machine (and no driver named in SDL_AUDIODRIVER) it is not loaded at all.
#pragma once

#include "engine/audio/Audio.h"

#include <map>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace hosts {

class SdlAudio : public engine::Audio {
public:
    SdlAudio();                          // opens the default audio device (SDL_AUDIODRIVER applies)
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool isOpen() const { return open_; }
    int channels() const { return channels_; }
    int effectsPlaying() const;          // channels mixing an effect now
    bool tuneLoaded() const { return music_ != nullptr; }

protected:
    void doPreload(const std::string& path) override;
    void doPlay(const std::string& path, bool loop) override;
    void doStop(bool release) override;
    void doPause() override;
    void doResume() override;
    void doRewind() override;
    void doEffect(const std::string& path) override;
    void doEnd() override;

private:
    struct Mixer;
    bool loadTune(const std::string& path);
    void releaseTune();
    Mix_Chunk* effectChunk(const std::string& path);
    void close();

    const Mixer* mixer_ = nullptr;       // the mixer library, loaded on first use
    bool open_ = false;
    int channels_ = 0;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    int musicLoops_ = 1;                 // the mixer's count: -1 forever
    std::map<std::string, Mix_Chunk*> effects_;   // null for a file that does not decode
};

} // namespace hosts
