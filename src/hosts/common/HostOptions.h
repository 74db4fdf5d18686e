// HostOptions: the command line shared by the headless and the desktop host (and the few options
// the web page takes), as the option table (OptionTable.h) reads it.
#pragma once

#include "engine/core/Platform.h"

#include <string>
#include <utility>
#include <vector>

namespace hosts {

struct HostOptions {
    bool headless = false;
    bool help = false;
    long frames = -1;                  // -1: until the engine ends (headless: until the script ends)
    bool hasSeed = false;
    long seed = 0;
    bool hasDate = false;
    engine::Date date;
    std::string language;              // empty: from the locale
    std::string dataDir;               // where the save file lives
    std::string resDir;                // the resource pack
    std::string script;                // scripted input (headless)
    std::string record;                // writes the input delivered, in the script format
    std::string audioLog;
    std::string hostLog;
    bool noGl = false;
    int width = 0, height = 0;         // surface size; 0: the host's default
    std::string screenshot;            // the last frame
    std::vector<std::pair<long, std::string>> screenshotsAt;   // frame number, file
    std::string audio;                 // "" (host default), "sdl", "recorder", "silent"
    std::string dumpScene;             // writes the running scene's node tree at the end
    bool autoplay = false;             // the bot plays
    long autoplayLevels = -1;          // with autoplay: stop after this many level results; -1 never
    std::string autoplaySkill = "perfect";   // with autoplay: how it plays (see hosts/common/Skill.h)
    std::string bench;                 // a bench scene: walked as a tour, its steady frames measured
    bool timeFirstFrame = false;       // print how long after the process start the first frame was shown
    std::string tour;                  // a written walk through the screens (see hosts/autoplay/Tour.h)
    std::string tourShots = ".";       // where the walk's screenshots go
    bool replayOver = false;           // --replay may write over a save in --data-dir, keeping a copy
    bool test = false;                 // the web page's test mode
    std::vector<std::string> gameOptions;   // the game's own start options, for the record's header

    // Parses argv; false with a one-line reason in error. Without --data-dir, HOME or an absolute
    // XDG_DATA_HOME must say where the save file goes.
    bool parse(int argc, const char* const* argv, std::string& error);
    // Before a run: the resource folder exists and holds files, and every file the run writes
    // (logs, screenshots, the scene dump) can be made. False with a one-line reason naming it.
    bool checkFiles(std::string& error) const;
    static std::string usage(const char* program);
    // $XDG_DATA_HOME/sniper or ~/.local/share/sniper; empty when neither variable is set.
    static std::string defaultDataDir();
    static std::string defaultResDir();    // res/ beside the executable
};

// Creates dir and its parents; false when that fails.
bool makeDirectories(const std::string& dir);

} // namespace hosts
