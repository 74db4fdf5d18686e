// sniper: the game on this machine, in a window or headless.
#include "app/GameApp.h"
#include "hosts/common/HostOptions.h"
#include "hosts/desktop/DesktopHost.h"
#include "hosts/headless/HeadlessHost.h"

#include <cstdio>

int main(int argc, char** argv)
{
    hosts::HostOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "sniper: %s\n%s", error.c_str(), hosts::HostOptions::usage(argv[0]).c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s%s", hosts::HostOptions::usage(argv[0]).c_str(), hosts::DesktopHost::bindingsHelp(*createGameApplication()).c_str());
        return 0;
    }
    if (!options.checkFiles(error)) {
        std::fprintf(stderr, "sniper: %s\n", error.c_str());
        return 2;
    }
    if (!options.headless)
        return hosts::DesktopHost(options).run(createGameApplication);
    return hosts::HeadlessHost(options).run(createGameApplication);
}
