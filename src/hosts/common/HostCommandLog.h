// HostCommandLog: the desktop and headless hosts' sink for the game's bridge calls. Each call is
// printed and, with a log file, written as "<frame> <method> [<args>]".
#pragma once

#include "engine/core/LineLog.h"
#include "engine/core/Platform.h"

#include <functional>
#include <string>

namespace hosts {

class HostCommandLog : public engine::HostCommandSink {
public:
    explicit HostCommandLog(std::function<long()> frame) : frame_(std::move(frame)) {}
    bool open(const std::string& path) { return file_.open(path); }
    // Closes the log file; false with the reason when a line of it could not be written.
    bool close(std::string& error) { return file_.close(error); }
    void hostCommand(const std::string& method, const std::string& args) override;
    void setQuiet(bool quiet) { quiet_ = quiet; }

private:
    std::function<long()> frame_;
    engine::LineLog file_;
    bool quiet_ = false;
};

} // namespace hosts
