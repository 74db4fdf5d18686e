/*
 * Plays one streamed tune and many short effects through SDL2_mixer, reached by function pointers
 * looked up at run time. The constructor works through its steps in order (an output exists,
 * library loaded, SDL audio started, device opened) and sets open_ near the end; after an earlier
 * failure open_ stays false and the playback calls return without touching the mixer. Tunes go
 * through loadTune and releaseTune, which keep music_ and musicPath_ in step, and effects through
 * effectChunk, which caches them by path. close undoes it all, for doEnd and for the destructor.
 */
#include "hosts/common/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

namespace hosts {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// At 44100 frames a second, 1024 frames are about 23 ms of sound. A smaller buffer shortens the
// delay before an effect is heard but leaves less time to refill it.
constexpr int kBufferFrames = 1024;
constexpr int kFirstMixChannels = 16;
constexpr int kMostMixChannels = 64;

// Whether any audio output may be there: a driver the user chose, a sound server's socket or a
// sound device. Without one, asking SDL would only probe every driver in turn for nothing.
bool anyAudioOutput()
{
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER"))
        return true;
    // With an error code, exists returns false instead of throwing, so a place that may not be
    // looked at counts as absent.
    std::error_code ignored;
    std::vector<std::filesystem::path> places = {"/dev/snd", "/dev/dsp", "/var/run/pulse/native"};
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"))
        for (const char* socket : {"pulse/native", "pipewire-0"})
            places.push_back(std::filesystem::path(runtime) / socket);
    return std::any_of(places.begin(), places.end(),
                       [&](const std::filesystem::path& p) { return std::filesystem::exists(p, ignored); });
}

} // namespace

// The mixer library is loaded when this back end is first chosen, not with the program: it brings
// decoders, synthesizers and sound-server clients that no other back end needs.
struct SdlAudio::Mixer {
    // decltype takes the exact signature from the SDL_mixer header without calling the function,
    // so nothing here has to be linked against the library.
    decltype(&::Mix_Init) Init;
    decltype(&::Mix_Quit) Quit;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_LoadMUS) LoadMUS;
    decltype(&::Mix_FreeMusic) FreeMusic;
    decltype(&::Mix_PlayMusic) PlayMusic;
    decltype(&::Mix_HaltMusic) HaltMusic;
    decltype(&::Mix_PauseMusic) PauseMusic;
    decltype(&::Mix_ResumeMusic) ResumeMusic;
    decltype(&::Mix_PlayingMusic) PlayingMusic;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_Playing) Playing;

    // The process's one copy, or null with the reason in error.
    static const Mixer* load(std::string& error)
    {
        // Static because the lambda below runs once per process: a second SdlAudio made after a
        // failed load gets the same reason, with no new attempt.
        static std::string failure;
        static const Mixer* const loaded = [] () -> const Mixer* {
            void* library = ::dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
            if (!library) {
                failure = ::dlerror();
                return nullptr;
            }
            static Mixer m {};
            bool complete = true;
            // Goes on after a missing name, so the message gives the last one missing. An
            // incomplete table is handed out as null, which spares callers from testing single
            // pointers.
            const auto bind = [&](auto& fn, const char* name) {
                fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(library, name));
                if (!fn) {
                    failure = std::string("the mixer library lacks ") + name;
                    complete = false;
                }
            };
            bind(m.Init, "Mix_Init");
            bind(m.Quit, "Mix_Quit");
            bind(m.OpenAudio, "Mix_OpenAudio");
            bind(m.CloseAudio, "Mix_CloseAudio");
            bind(m.AllocateChannels, "Mix_AllocateChannels");
            bind(m.LoadMUS, "Mix_LoadMUS");
            bind(m.FreeMusic, "Mix_FreeMusic");
            bind(m.PlayMusic, "Mix_PlayMusic");
            bind(m.HaltMusic, "Mix_HaltMusic");
            bind(m.PauseMusic, "Mix_PauseMusic");
            bind(m.ResumeMusic, "Mix_ResumeMusic");
            bind(m.PlayingMusic, "Mix_PlayingMusic");
            bind(m.LoadWAV_RW, "Mix_LoadWAV_RW");
            bind(m.FreeChunk, "Mix_FreeChunk");
            bind(m.PlayChannelTimed, "Mix_PlayChannelTimed");
            bind(m.HaltChannel, "Mix_HaltChannel");
            bind(m.Playing, "Mix_Playing");
            return complete ? &m : nullptr;
        }();
        error = failure;
        return loaded;
    }
};

SdlAudio::SdlAudio()
{
    if (!anyAudioOutput()) {
        std::fprintf(stderr, "audio: no sound device or sound server; playing nothing\n");
        return;
    }
    std::string error;
    mixer_ = Mixer::load(error);
    if (!mixer_) {
        std::fprintf(stderr, "audio: no audio (%s); playing nothing\n", error.c_str());
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: no audio (%s); playing nothing\n", SDL_GetError());
        return;
    }
    // Not fatal: effects can still play, and a tune that cannot be opened makes loadTune return
    // false.
    if ((mixer_->Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        std::fprintf(stderr, "audio: the mixer has no MP3 decoder (%s)\n", SDL_GetError());
    if (mixer_->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        std::fprintf(stderr, "audio: no audio device (%s); playing nothing\n", SDL_GetError());
        mixer_->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    channels_ = mixer_->AllocateChannels(kFirstMixChannels);
}

SdlAudio::~SdlAudio()
{
    close();
}

void SdlAudio::close()
{
    // After doEnd the destructor comes here again, finds open_ false and does nothing.
    if (!open_)
        return;
    // Sound stops before its data is freed, and the data is freed before the device closes,
    // because the mixer reads the chunks and the tune while they play.
    mixer_->HaltChannel(-1);
    mixer_->HaltMusic();
    releaseTune();
    for (auto& entry : effects_)
        if (entry.second)
            mixer_->FreeChunk(entry.second);
    effects_.clear();
    mixer_->CloseAudio();
    mixer_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    channels_ = 0;
}

int SdlAudio::effectsPlaying() const
{
    return open_ ? mixer_->Playing(-1) : 0;
}

bool SdlAudio::loadTune(const std::string& path)
{
    // Callers check open_ first, as mixer_ may be null otherwise. The same path keeps the tune
    // already loaded; another path frees the old one before opening the new, so a failed load
    // leaves no tune and an empty musicPath_.
    if (music_ && musicPath_ == path)
        return true;
    mixer_->HaltMusic();
    releaseTune();
    music_ = mixer_->LoadMUS(path.c_str());
    if (!music_)
        return false;
    musicPath_ = path;
    return true;
}

void SdlAudio::releaseTune()
{
    if (music_)
        mixer_->FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
}

void SdlAudio::doPreload(const std::string& path)
{
    // loadTune halts the music when the path differs, so a preload is skipped while a tune is
    // playing. The mixer counts a paused tune as playing too.
    if (open_ && mixer_->PlayingMusic() == 0)
        loadTune(path);
}

void SdlAudio::doPlay(const std::string& path, bool loop)
{
    if (!open_)
        return;
    mixer_->HaltMusic();
    // For music the count is the number of times to play, so 1 is once; it is kept for doRewind.
    // For effects it is the number of repeats, which is why doEffect passes 0 to play once.
    musicLoops_ = loop ? -1 : 1;
    if (loadTune(path))
        mixer_->PlayMusic(music_, musicLoops_);
}

void SdlAudio::doStop(bool release)
{
    if (!open_)
        return;
    mixer_->HaltMusic();
    if (release)
        releaseTune();
}

void SdlAudio::doPause()
{
    if (open_)
        mixer_->PauseMusic();
}

void SdlAudio::doResume()
{
    if (open_)
        mixer_->ResumeMusic();
}

void SdlAudio::doRewind()
{
    if (!open_ || !music_)
        return;
    // From the beginning, playing, whether it was playing or paused.
    mixer_->HaltMusic();
    mixer_->PlayMusic(music_, musicLoops_);
}

Mix_Chunk* SdlAudio::effectChunk(const std::string& path)
{
    const auto found = effects_.find(path);
    if (found != effects_.end())
        return found->second;
    // The final 1 makes the mixer close the file stream. A failed load is stored as null as well,
    // so a bad file is not read again each time its effect is asked for.
    Mix_Chunk* chunk = mixer_->LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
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
    // Channel -1 picks the first free one, and a negative result means that none was found.
    if (mixer_->PlayChannelTimed(-1, chunk, 0, -1) >= 0)
        return;
    if (channels_ >= kMostMixChannels)
        return;   // every channel busy: this one is dropped
    // Grows 16, 32, 64 and then stays; the effect that found no room is tried once more on the new
    // channels.
    channels_ = mixer_->AllocateChannels(std::min(kMostMixChannels, channels_ * 2));
    mixer_->PlayChannelTimed(-1, chunk, 0, -1);
}

void SdlAudio::doEnd()
{
    close();
}

} // namespace hosts
