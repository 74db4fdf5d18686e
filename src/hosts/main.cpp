// sniper: the game on this machine, in a window or headless.
#include "app/GameApp.h"
#include "hosts/autoplay/Autoplay.h"
#include "hosts/autoplay/Tour.h"
#include "hosts/common/HostOptions.h"
#include "hosts/common/RecordHeader.h"
#include "hosts/desktop/DesktopHost.h"
#include "hosts/headless/FrameBench.h"
#include "hosts/headless/HeadlessHost.h"
#include "AllocationCount.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
// The game's start options as words of a command line, for the record's header.
std::vector<std::string> startWords(const LevelStart& level)
{
    std::vector<std::string> words;
    // A level of 0 or less and a difficulty below 0 mean not given and add no words. Difficulty 0
    // is a real choice: level 3 with difficulty 0 gives --level 3 --difficulty 0.
    if (level.level > 0) {
        words.push_back("--level");
        words.push_back(std::to_string(level.level));
    }
    if (level.difficulty >= 0) {
        words.push_back("--difficulty");
        words.push_back(std::to_string(level.difficulty));
    }
    return words;
}
// A bench scene by name (a tour in bench/scenes/ beside the executable), or a tour file by path.
std::string benchScene(const char* program, const std::string& scene)
{
    // A slash or .tour anywhere in the text marks a path, which is returned as it is. Otherwise a
    // scene called roofs, run from /opt/game/sniper, becomes /opt/game/bench/scenes/roofs.tour.
    if (scene.find('/') != std::string::npos || scene.find(".tour") != std::string::npos)
        return scene;
    const std::string self = std::filesystem::weakly_canonical(std::filesystem::path(program)).parent_path().string();
    return self + "/bench/scenes/" + scene + ".tour";
}

} // namespace

int main(int argc, char** argv)
{
    hosts::FrameBench::countAllocationsWith(hosts::allocationsSoFar);
    std::vector<std::string> args(argv, argv + argc);
    std::vector<std::string> store;
    bool replaying = false;
    std::string error;
    if (!hosts::expandReplay(args, store, replaying, error)) {
        std::fprintf(stderr, "sniper: %s\n", error.c_str());
        return 2;
    }
    // The pointers lead into the strings of args, so args must not be changed or resized from here
    // on. The closing null ends the list as in argv and is not part of count.
    std::vector<char*> words;
    for (std::string& a : args)
        words.push_back(a.data());
    words.push_back(nullptr);
    int count = static_cast<int>(args.size());
    char** line = words.data();

    hosts::HostOptions options;
    LevelStart level;
    if (!takeLevelStart(count, line, level, error)) {
        std::fprintf(stderr, "sniper: %s\n", error.c_str());
        return 2;
    }
    if (!options.parse(count, line, error)) {
        std::fprintf(stderr, "sniper: %s\n%s", error.c_str(), hosts::HostOptions::usage(argv[0]).c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s%s", hosts::HostOptions::usage(argv[0]).c_str(),
                    hosts::DesktopHost::bindingsHelp(*createGameApplication()).c_str());
        return 0;
    }
    if (!options.checkFiles(error)) {
        std::fprintf(stderr, "sniper: %s\n", error.c_str());
        return 2;
    }
    options.gameOptions = startWords(level);
    if (options.replayOver && !replaying) {
        std::fprintf(stderr, "sniper: --replay-over goes with --replay\n");
        return 2;
    }
    // The store is replaced before makeApp can run. A status other than 0 becomes the exit code.
    if (replaying)
        if (const int status = hosts::replaceStore(options.dataDir + "/settings.txt", store, options.replayOver, error)) {
            std::fprintf(stderr, "sniper: %s\n", error.c_str());
            return status;
        }
    std::unique_ptr<hosts::Player> bot;
    // A bench walks its scene unless autoplay is asked for as well. With both a tour and a bench
    // set, the tour branch is taken and the bench scene is the one loaded.
    if (!options.tour.empty() || (!options.bench.empty() && !options.autoplay)) {
        auto tour = std::make_unique<hosts::Tour>(options.tourShots);
        const std::string walk = options.bench.empty() ? options.tour : benchScene(argv[0], options.bench);
        if (!tour->load(walk, error)) {
            std::fprintf(stderr, "sniper: %s\n", error.c_str());
            return 2;
        }
        bot = std::move(tour);
    } else if (options.autoplay) {
        hosts::Autoplay::Setup setup;
        // Autoplay needs a real level, so one that was not given (0) becomes 1, while the
        // difficulty is passed on even when negative.
        setup.level = level.level > 0 ? level.level : 1;
        setup.difficulty = level.difficulty;
        setup.results = options.autoplayLevels;
        setup.skill = hosts::findSkill(options.autoplaySkill);
        setup.seed = static_cast<std::uint64_t>(options.hasSeed ? options.seed : std::time(nullptr));
        bot = std::make_unique<hosts::Autoplay>(setup, stdout);
    }
    // The level is captured by value, and the host calls this when it wants the application. The
    // bot stays owned here and outlives run(), which gets a plain pointer, null when nobody but
    // the player plays.
    const auto makeApp = [level] { return createGameApplication(level); };
    if (!options.headless)
        return hosts::DesktopHost(options).run(makeApp, bot.get());
    return hosts::HeadlessHost(options).run(makeApp, bot.get());
}
