/*
 * Turns audio calls into text lines kept in two lists. lines_ takes each call reported to onCall()
 * and is copied to the log, while performed_ takes only the calls that reach a do hook. Both are
 * formatted by line(), which asks the frame counter at that moment.
 */
#include "engine/audio/AudioRecorder.h"

#include "engine/core/Files.h"

namespace engine {

AudioRecorder::AudioRecorder(FrameCounter frame, const std::string& logFile) : frame_(std::move(frame))
{
    if (!logFile.empty())
        openLog(logFile);
}

// In frame 12, the call music with a file a/b.mp3 under a root and loop set gives "12 music
// a/b.mp3 loop". An empty path leaves out its field and the space before it, and without a frame
// counter the number is 0.
std::string AudioRecorder::line(const char* call, const std::string& path, bool loop) const
{
    std::string text = std::to_string(frame_ ? frame_() : 0);
    text += ' ';
    text += call;
    if (!path.empty()) {
        text += ' ';
        text += Files::shared().relativeToRoot(path);
    }
    if (loop)
        text += " loop";
    return text;
}

void AudioRecorder::onCall(const char* call, const std::string& path, bool loop)
{
    lines_.push_back(line(call, path, loop));
    log_.write(lines_.back());
}

void AudioRecorder::doPreload(const std::string& path) { performed_.push_back(line("preload", path, false)); }
void AudioRecorder::doPlay(const std::string& path, bool loop) { performed_.push_back(line("music", path, loop)); }
void AudioRecorder::doStop(bool release) { performed_.push_back(line(release ? "stop-release" : "stop", {}, false)); }
void AudioRecorder::doPause() { performed_.push_back(line("pause", {}, false)); }
void AudioRecorder::doResume() { performed_.push_back(line("resume", {}, false)); }
void AudioRecorder::doRewind() { performed_.push_back(line("rewind", {}, false)); }
void AudioRecorder::doEffect(const std::string& path) { performed_.push_back(line("effect", path, false)); }
void AudioRecorder::doEnd() { performed_.push_back(line("end", {}, false)); }

} // namespace engine
