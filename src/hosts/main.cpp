// sniper: the game on this machine, in a window or headless.
#include "app/GameApp.h"
#include "hosts/common/HostOptions.h"
#include "hosts/desktop/DesktopHost.h"
#include "hosts/headless/HeadlessHost.h"

#include <cstdio>

namespace {
const char* const kLevelUsage =
    "  --level N             start in level N (1-16), from the state as saved, instead of the main menu\n"
    "  --difficulty D        with --level: play it on difficulty D (0 easy, 1 normal, 2 hard)\n";
}

int main(int argc, char** argv)
{
    hosts::HostOptions options;
    std::string error;
    LevelStart level;
    if (!takeLevelStart(argc, argv, level, error)) {
        std::fprintf(stderr, "sniper: %s\n", error.c_str());
        return 2;
    }
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "sniper: %s\n%s", error.c_str(), hosts::HostOptions::usage(argv[0]).c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s%s%s", hosts::HostOptions::usage(argv[0]).c_str(), kLevelUsage,
                    hosts::DesktopHost::bindingsHelp(*createGameApplication()).c_str());
        return 0;
    }
    if (!options.checkFiles(error)) {
        std::fprintf(stderr, "sniper: %s\n", error.c_str());
        return 2;
    }
    const auto makeApp = [level] { return createGameApplication(level); };
    if (!options.headless)
        return hosts::DesktopHost(options).run(makeApp);
    return hosts::HeadlessHost(options).run(makeApp);
}
