// runHeadless: a command line parsed as the program parses it, run on the headless host.
#pragma once

#include "hosts/common/HostOptions.h"
#include "hosts/headless/HeadlessHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_test {

// Parses args (without the program's name) and runs the application makeApp makes on the
// headless host; its exit status. Options that do not parse fail the test and run nothing.
inline int runHeadless(const std::vector<std::string>& args, const hosts::AppFactory& makeApp)
{
    std::vector<const char*> argv {"sniper"};
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    hosts::HostOptions options;
    std::string error;
    if (!options.parse(static_cast<int>(argv.size()), argv.data(), error)) {
        ADD_FAILURE() << "options do not parse: " << error;
        return -1;
    }
    return hosts::HeadlessHost(options).run(makeApp);
}

} // namespace game_test
