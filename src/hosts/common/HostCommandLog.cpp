/*
 * Builds one line per command, prints it unless quiet, and writes it behind the frame number when
 * a log is open.
 */
#include "hosts/common/HostCommandLog.h"

#include <cstdio>

namespace hosts {

void HostCommandLog::hostCommand(const std::string& method, const std::string& args)
{
    const std::string line = args.empty() ? method : method + " " + args;
    if (!quiet_)
        std::printf("host command: %s\n", line.c_str());
    if (file_.isOpen())
        file_.write(std::to_string(frame_()) + " " + line);
}

} // namespace hosts
