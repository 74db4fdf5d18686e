/*
 * Plugs the services of one run into the engine's shared objects and unplugs them at the end. The
 * order is open(), launch(), the run, finish(), then closeFiles(), with the destructor clearing
 * what is still attached. The session owns the audio, the recorder and the logs, while the engine
 * gets bare pointers to the audio and the command log, so the session must outlive the
 * application.
 */
#include "hosts/common/HostSession.h"

#include "hosts/common/RecordHeader.h"
#include "hosts/common/SdlAudio.h"

#include "engine/Engine.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Files.h"
#include "engine/core/Platform.h"
#include "engine/core/Settings.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace hosts {

namespace {

constexpr const char* kSaveFile = "/settings.txt";

// The lines of a regular text file; none when it is something else or cannot be read.
std::vector<std::string> readLines(const std::string& path)
{
    std::vector<std::string> lines;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Returns the status it is given, so that open() can report and leave in one statement.
int fail(const std::string& message, int status = 1)
{
    std::fprintf(stderr, "sniper: %s\n", message.c_str());
    return status;
}

} // namespace

// hostLog_ takes a copy of the member frame_, since the parameter has been moved from by then;
// this relies on frame_ being declared before hostLog_. options_ is a reference, so the caller's
// options must outlive the session.
HostSession::HostSession(const HostOptions& options, std::function<long()> frame)
    : options_(options), frame_(std::move(frame)), hostLog_(frame_)
{
}

// The members are destroyed after this body, so the audio and the command log still exist while
// the engine is being reset.
HostSession::~HostSession()
{
    // Nothing of this session may stay plugged into the engine: its audio and log go now.
    engine::Engine::shared().reset();
    engine::TextureCache::shared().decodeAhead(0);
    engine::Settings::shared().writeOnThread(false);
    engine::Platform::shared().setHostCommandSink(nullptr);
    engine::Platform::shared().useRealClock();
}

int HostSession::open(const std::string& defaultAudio)
{
    engine::Platform& platform = engine::Platform::shared();
    // Kept in a local because the record header needs the seed in use, also when it came from the
    // clock.
    const long seed = options_.hasSeed ? options_.seed : static_cast<long>(std::time(nullptr));
    platform.seedRandom(seed);
    if (options_.hasDate)
        platform.fixDate(options_.date);
    if (!options_.language.empty())
        platform.setLanguage(options_.language);

    engine::Files::shared().setRoots({options_.resDir});
    if (!makeDirectories(options_.dataDir))
        return fail("cannot create the data folder " + options_.dataDir);
    // Read before the settings are opened and the run can save: the record must hold the store as
    // it was at the start, or a replay would begin from another state.
    const std::vector<std::string> storeAtStart =
        options_.record.empty() ? std::vector<std::string>() : readLines(options_.dataDir + kSaveFile);
    engine::Settings::shared().open(options_.dataDir + kSaveFile);
    // Saves come after every hit; their syncs stay off the game thread.
    engine::Settings::shared().writeOnThread(true);

    std::string error;
    if (!options_.script.empty() && !script_.load(options_.script, error))
        return fail(error, 2);
    if (!options_.record.empty()) {
        recorder_ = std::make_unique<InputRecorder>();
        if (!recorder_->open(options_.record))
            return fail("cannot write " + options_.record);
        // Written before any input is recorded, so that the header stands at the top of the file.
        writeRecordHeader(seed, storeAtStart);
    }
    if (!options_.hostLog.empty() && !hostLog_.open(options_.hostLog))
        return fail("cannot write " + options_.hostLog);

    const std::string& kind = options_.audio.empty() ? defaultAudio : options_.audio;
    if (kind == "recorder") {
        auto recording = std::make_unique<engine::AudioRecorder>([this] { return static_cast<int64_t>(frame_()); });
        if (!options_.audioLog.empty()) {
            if (!recording->openLog(options_.audioLog))
                return fail("cannot write " + options_.audioLog);
            // A bare pointer to the same object, needed to close the log later through its own
            // type. It stays good after the move below, which hands over ownership but leaves the
            // object in place.
            audioLog_ = recording.get();
        }
        audio_ = std::move(recording);
    } else {
        if (!options_.audioLog.empty())
            std::fprintf(stderr, "sniper: --audio-log logs with --audio recorder only\n");
        if (kind == "sdl")
            audio_ = std::make_unique<SdlAudio>();
        else
            audio_ = std::make_unique<engine::SilentAudio>();
    }
    // Attached last, after every step that can fail, so a failed open() leaves neither the log nor
    // the audio plugged in.
    platform.setHostCommandSink(&hostLog_);
    engine::Engine::shared().setAudio(audio_.get());
    return 0;
}

void HostSession::decodePicturesAhead()
{
    constexpr unsigned kMostThreads = 4;   // a scene's pictures, a few large ones among them
    const unsigned cores = std::thread::hardware_concurrency();
    // One core is left for the game, within 1 to 4 threads: 8 cores give 4, 4 give 3, and 1 gives
    // 1. So does 0, which hardware_concurrency() returns when it cannot tell.
    engine::TextureCache::shared().decodeAhead(std::max(1u, std::min(kMostThreads, cores > 1 ? cores - 1 : 1)));
}

void HostSession::writeRecordHeader(long seed, const std::vector<std::string>& store)
{
    const engine::Platform& platform = engine::Platform::shared();
    // Asked of the platform and not of the options, so the header has the day in force whether it
    // was fixed or comes from the clock.
    const engine::Date today = platform.today();
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", today.year, today.month, today.day);
    // Without a chosen language the locale's is written down, so a replay under another locale can
    // still use the same one.
    const std::string language = platform.language().empty() ? engine::Platform::localeLanguage() : platform.language();
    recorder_->comment(RecordHeader::kFirstLine);
    recorder_->comment("option --seed " + std::to_string(seed));
    recorder_->comment(std::string("option --date ") + date);
    if (!language.empty())
        recorder_->comment("option --lang " + language);
    // The list is read in pairs of option and value; a last option without a partner is written
    // alone.
    for (std::size_t i = 0; i < options_.gameOptions.size(); i += 2)
        recorder_->comment("option " + options_.gameOptions[i] +
                           (i + 1 < options_.gameOptions.size() ? " " + options_.gameOptions[i + 1] : ""));
    for (const std::string& line : store)
        recorder_->comment("store " + line);
}

void HostSession::endRecord(long frames)
{
    if (recorder_)
        recorder_->comment("frames " + std::to_string(frames));
}

bool HostSession::closeFiles()
{
    bool whole = true;
    // Each file is closed before its result is merged into whole, so one failure does not keep the
    // others from being closed and reported.
    const auto closed = [&](bool ok, const std::string& error) {
        if (!ok)
            fail(error);
        whole = whole && ok;
    };
    std::string error;
    if (recorder_)
        closed(recorder_->close(error), error);
    closed(hostLog_.close(error), error);
    if (audioLog_)
        closed(audioLog_->closeLog(error), error);
    return whole;
}

// The engine gets the address only: the caller keeps ownership and has to keep the application
// alive until finish().
bool HostSession::launch(engine::Application& app)
{
    engine::Engine& engine = engine::Engine::shared();
    engine.setApplication(&app);
    if (engine.launch())
        return true;
    fail("the application did not start");
    return false;
}

bool HostSession::writeScreenshot(engine::Renderer& renderer, const std::string& file)
{
    engine::Image picture;
    // A failed read is turned into an empty picture, which the other overload reports as having
    // nothing to write.
    if (!renderer.readPixels(picture))
        picture = {};
    return writeScreenshot(picture, file);
}

bool HostSession::writeScreenshot(const engine::Image& picture, const std::string& file)
{
    if (picture.empty()) {
        fail("no picture to write to " + file + " (no frame was drawn, or --no-gl draws none)");
        return false;
    }
    if (!engine::writePng(file, picture)) {
        fail("cannot write " + file);
        return false;
    }
    return true;
}

// The destroyed hook runs before the engine is reset, and the application is freed only after
// that. The settings come last, so that saves made during this teardown are finished too. A null
// app skips just the hook, and app is null afterwards.
void HostSession::finish(std::unique_ptr<engine::Application>& app)
{
    if (app)
        app->destroyed();
    engine::Engine::shared().reset();
    app.reset();
    engine::Settings::shared().finishWriting();
}

} // namespace hosts
