// HostSession: what the headless and the desktop host set up alike before the application starts
// (platform services, resource root, data folder and settings, scripted input and its recording,
// the host-command log, the audio back end) and take down after it has gone.
#pragma once

#include "hosts/common/HostCommandLog.h"
#include "hosts/common/HostOptions.h"
#include "hosts/common/InputScript.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Application.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hosts {

class HostSession {
public:
    // frame: the host's frame counter, for the logs.
    HostSession(const HostOptions& options, std::function<long()> frame);
    ~HostSession();   // resets the engine, unplugs the host-command sink and the clock
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Sets everything up; on failure prints why and returns the exit status (2 for a bad script,
    // 1 otherwise), else 0. defaultAudio is the back end when --audio does not choose one
    // ("recorder", "sdl" or "silent").
    int open(const std::string& defaultAudio);

    InputScript& script() { return script_; }
    InputRecorder* recorder() { return recorder_.get(); }
    engine::Audio& audio() { return *audio_; }

    // Ends the record (if any) with the number of frames the run took.
    void endRecord(long frames);
    // After the application has gone: closes the record and the logs; false, with a line on
    // standard error for each, when one of them could not be written whole (a full disk).
    bool closeFiles();

    // Starts the application on the engine; false (with a message) when it did not launch.
    bool launch(engine::Application& app);
    // Lets the application go: its destroyed hook, then the engine back to its first state.
    static void finish(std::unique_ptr<engine::Application>& app);

    // Writes the renderer's last drawn frame, or a picture read back before, to file as a PNG;
    // false, with the reason on stderr, when there is no picture or the file cannot be written.
    static bool writeScreenshot(engine::Renderer& renderer, const std::string& file);
    static bool writeScreenshot(const engine::Image& picture, const std::string& file);

    // For a renderer that draws: pictures are decoded ahead on a few threads from now on
    // (TextureCache::decodeAhead), until the session ends.
    void decodePicturesAhead();

private:
    void writeRecordHeader(long seed, const std::vector<std::string>& store);

    const HostOptions& options_;
    std::function<long()> frame_;
    InputScript script_;
    std::unique_ptr<InputRecorder> recorder_;
    HostCommandLog hostLog_;
    std::unique_ptr<engine::Audio> audio_;
    engine::AudioRecorder* audioLog_ = nullptr;   // audio_, when it logs to a file
};

} // namespace hosts
