// InputScript: the headless host's scripted input, and the recorder that writes the same format.
//
//   <frame> down|move|up <id> <x> <y>
//   <frame> tilt <x> <y> <z>
//   <frame> background
//   <frame> foreground
// One record a line, '#' starts a comment; frames count from 1; points are design points, y up.
// Any other line (no frame number, an unknown word, a missing or extra field, a number that does
// not read) is an error that names its line.
#pragma once

#include "engine/Engine.h"
#include "engine/core/LineLog.h"

#include <cstdio>
#include <string>
#include <vector>

namespace hosts {

struct ScriptEvent {
    enum class Kind { Down, Move, Up, Tilt, Background, Foreground };
    long frame = 0;
    Kind kind = Kind::Down;
    int id = 0;
    float x = 0, y = 0, z = 0;
};

class InputScript {
public:
    static constexpr std::size_t kMaxScriptSize = std::size_t(16) << 20;

    // False with "<path>:<line>: reason" (or "<path>: reason") in error. A file over
    // kMaxScriptSize is refused unread.
    bool load(const std::string& path, std::string& error);
    // False with "<source>:<line>: reason" in error, or "line <line>: reason" without a source.
    bool parse(const std::string& text, std::string& error, const std::string& source = "");
    const std::vector<ScriptEvent>& events() const { return events_; }

    // Hands the events of one frame to the engine, in the order of their lines: all the downs of
    // the frame form one set (sent at the first of them), moves or ups on consecutive lines one set
    // each; background and foreground call the application's hooks.
    void deliver(long frame, engine::Engine& engine);
    bool finished() const { return next_ >= events_.size(); }
    // Adds an event of a frame not yet delivered (a player's input, decided frame by frame);
    // the events already delivered are dropped.
    void append(const ScriptEvent& event);
    long lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
};

// Reads a whole number of frames; false with why ("frame number N is too big", "'x' is not a
// frame number", the text escaped) for text that is none.
bool readFrames(const std::string& text, long& frames, std::string& why);

class InputRecorder {
public:
    bool open(const std::string& path) { return file_.open(path); }
    // Closes the file; false with the reason when a line of it could not be written.
    bool close(std::string& error) { return file_.close(error); }
    // One event a line; numbers are written so that they read back exactly.
    void write(const ScriptEvent& event);
    // A comment line ("# text"), such as the record's header.
    void comment(const std::string& text);

private:
    engine::LineLog file_;
};

const char* kindName(ScriptEvent::Kind kind);

} // namespace hosts
