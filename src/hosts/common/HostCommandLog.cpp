/*
 * Writes each call as one line to the console, unless quiet, and to the log file once open has
 * succeeded.
 */
#include "hosts/common/HostCommandLog.h"

namespace hosts {

HostCommandLog::~HostCommandLog()
{
    if (file_)
        std::fclose(file_);
}

bool HostCommandLog::open(const std::string& path)
{
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void HostCommandLog::hostCommand(const std::string& method, const std::string& args)
{
    const std::string line = args.empty() ? method : method + " " + args;
    if (!quiet_)
        std::printf("host command: %s\n", line.c_str());
    if (file_) {
        std::fprintf(file_, "%ld %s\n", frame_(), line.c_str());
        // Flushed line by line, so the calls logged so far survive a crash.
        std::fflush(file_);
    }
}

} // namespace hosts
