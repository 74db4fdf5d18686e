// AudioRecorder: an audio back end that plays nothing and logs every call as one line,
// "<frame> <call> [<file>] [loop]": the call one of preload, music, stop, stop-release, pause,
// resume, rewind, effect, end; the file relative to the resource root when it lies inside it;
// "loop" after a looping music call. The frame number comes from the host's frame counter.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/core/LineLog.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class AudioRecorder : public Audio {
public:
    using FrameCounter = std::function<int64_t()>;

    // With a log file, each line is also written there as it happens (the file is emptied first).
    explicit AudioRecorder(FrameCounter frame, const std::string& logFile = {});
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    // Starts writing each line to file (created or emptied). False when it cannot be opened.
    bool openLog(const std::string& file) { return log_.open(file); }
    // Closes the log file; false with the reason when a line of it could not be written.
    bool closeLog(std::string& error) { return log_.close(error); }

    const std::vector<std::string>& lines() const { return lines_; }   // every call
    const std::vector<std::string>& performed() const { return performed_; }   // calls the rules carried out
    void clear() { lines_.clear(); performed_.clear(); }

protected:
    void onCall(const char* call, const std::string& path, bool loop) override;
    void doPreload(const std::string& path) override;
    void doPlay(const std::string& path, bool loop) override;
    void doStop(bool release) override;
    void doPause() override;
    void doResume() override;
    void doRewind() override;
    void doEffect(const std::string& path) override;
    void doEnd() override;

private:
    std::string line(const char* call, const std::string& path, bool loop) const;

    FrameCounter frame_;
    std::vector<std::string> lines_;
    std::vector<std::string> performed_;
    LineLog log_;
};

} // namespace engine
