#include "hosts/common/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>

namespace hosts {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kFirstMixChannels = 16;
constexpr int kMostMixChannels = 64;

} // namespace

SdlAudio::SdlAudio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: no audio (%s); playing nothing\n", SDL_GetError());
        return;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        std::fprintf(stderr, "audio: the mixer has no MP3 decoder (%s)\n", Mix_GetError());
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        std::fprintf(stderr, "audio: no audio device (%s); playing nothing\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    channels_ = Mix_AllocateChannels(kFirstMixChannels);
}

SdlAudio::~SdlAudio()
{
    close();
}

void SdlAudio::close()
{
    if (!open_)
        return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    releaseTune();
    for (auto& entry : effects_)
        if (entry.second)
            Mix_FreeChunk(entry.second);
    effects_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    channels_ = 0;
}

int SdlAudio::effectsPlaying() const
{
    return open_ ? Mix_Playing(-1) : 0;
}

bool SdlAudio::loadTune(const std::string& path)
{
    if (music_ && musicPath_ == path)
        return true;
    Mix_HaltMusic();
    releaseTune();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_)
        return false;
    musicPath_ = path;
    return true;
}

void SdlAudio::releaseTune()
{
    if (music_)
        Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
}

void SdlAudio::doPreload(const std::string& path)
{
    if (open_ && Mix_PlayingMusic() == 0)
        loadTune(path);
}

void SdlAudio::doPlay(const std::string& path, bool loop)
{
    if (!open_)
        return;
    Mix_HaltMusic();
    musicLoops_ = loop ? -1 : 1;
    if (loadTune(path))
        Mix_PlayMusic(music_, musicLoops_);
}

void SdlAudio::doStop(bool release)
{
    if (!open_)
        return;
    Mix_HaltMusic();
    if (release)
        releaseTune();
}

void SdlAudio::doPause()
{
    if (open_)
        Mix_PauseMusic();
}

void SdlAudio::doResume()
{
    if (open_)
        Mix_ResumeMusic();
}

void SdlAudio::doRewind()
{
    if (!open_ || !music_)
        return;
    // From the beginning, playing, whether it was playing or paused.
    Mix_HaltMusic();
    Mix_PlayMusic(music_, musicLoops_);
}

Mix_Chunk* SdlAudio::effectChunk(const std::string& path)
{
    const auto found = effects_.find(path);
    if (found != effects_.end())
        return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    effects_.emplace(path, chunk);
    return chunk;
}

void SdlAudio::doEffect(const std::string& path)
{
    if (!open_)
        return;
    Mix_Chunk* chunk = effectChunk(path);
    if (!chunk)
        return;   // missing or undecodable: nothing to hear
    if (Mix_PlayChannel(-1, chunk, 0) >= 0)
        return;
    if (channels_ >= kMostMixChannels)
        return;   // every channel busy: this one is dropped
    channels_ = Mix_AllocateChannels(std::min(kMostMixChannels, channels_ * 2));
    Mix_PlayChannel(-1, chunk, 0);
}

void SdlAudio::doEnd()
{
    close();
}

} // namespace hosts
