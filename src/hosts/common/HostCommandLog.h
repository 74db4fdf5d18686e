// HostCommandLog: the desktop and headless hosts' sink for the game's bridge calls. Each call is
// printed and, with a log file, written as "<frame> <method> [<args>]".
#pragma once

#include "engine/core/Platform.h"

#include <cstdio>
#include <functional>
#include <string>

namespace hosts {

class HostCommandLog : public engine::HostCommandSink {
public:
    explicit HostCommandLog(std::function<long()> frame) : frame_(std::move(frame)) {}
    ~HostCommandLog() override;
    bool open(const std::string& path);
    void hostCommand(const std::string& method, const std::string& args) override;
    void setQuiet(bool quiet) { quiet_ = quiet; }

private:
    std::function<long()> frame_;
    std::FILE* file_ = nullptr;
    bool quiet_ = false;
};

} // namespace hosts
