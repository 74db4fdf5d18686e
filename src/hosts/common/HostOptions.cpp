/*
 * Turns the argument list into option fields, fills in the folders nobody named, and checks the
 * file system before a run. parse comes first: it walks argv from left to right, then tests
 * options against one another, and last sets dataDir and resDir when they are still empty.
 * checkFiles relies on that resDir and on the output names parse stored. Both report failure as
 * false with a one-line text in error, and after a failed parse the fields may be half filled.
 * makeDirectories stands apart: the session calls it to create the data folder.
 */
#include "hosts/common/HostOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hosts {

namespace {

// Accepts the text only when strtol consumes it to the end, so "12x" is refused and "-5" gives -5.
// Base 10 is fixed, so "010" is ten and not octal. out changes only on success, which leaves a
// caller's default in place otherwise.
bool parseLong(const std::string& text, long& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtol reports overflow only through errno and does not clear it, so an older error would
    // otherwise make a good number fail.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0')
        return false;
    out = value;
    return true;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a number. Both sides must lie in 1 to 16384, so the casts to int lose nothing, and w and
// h are set together or not at all.
bool parseSize(const std::string& text, int& w, int& h)
{
    const auto x = text.find('x');
    long a = 0, b = 0;
    if (x == std::string::npos || !parseLong(text.substr(0, x), a) || !parseLong(text.substr(x + 1), b))
        return false;
    if (a < 1 || b < 1 || a > 16384 || b > 16384)
        return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// True when the folder has at least one entry besides "." and "..", which a listing normally
// contains even for an empty folder. A subfolder counts as an entry too. A folder that cannot be
// opened counts as holding nothing.
bool holdsFiles(const std::string& dir)
{
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(d))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            found = true;
            break;
        }
    ::closedir(d);
    return found;
}

} // namespace

// Stops at the first bad argument. Checks that involve two options wait until after the loop,
// because the options may come in any order. --help does not end the parsing: later arguments are
// still checked, and the caller acts on the help field.
bool HostOptions::parse(int argc, const char* const* argv, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The value after an option that takes one.
        const auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            // Moves the loop's own index, so the value is not read as an option next. The value is
            // taken whatever it looks like, which is what lets "--seed -5" work.
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--no-gl") {
            noGl = true;
        } else if (arg == "--frames") {
            // When the value is missing, the text that value() put into error is replaced by this
            // more exact one. The same holds for the other options that check their value. A
            // negative count is refused because -1 in frames stands for no limit.
            if (!value(v) || !parseLong(v, frames) || frames < 0) {
                error = "--frames needs a number of frames, 0 or more";
                return false;
            }
        } else if (arg == "--seed") {
            if (!value(v) || !parseLong(v, seed)) {
                error = "--seed needs a whole number";
                return false;
            }
            // A separate flag is needed because 0 and negative numbers are valid seeds, so no
            // value of seed could mean "not given".
            hasSeed = true;
        } else if (arg == "--date") {
            if (!value(v) || !engine::Platform::parseDate(v, date)) {
                error = "--date needs a calendar date as YYYY-MM-DD (such as 2026-02-28), not '" + v + "'";
                return false;
            }
            hasDate = true;
        } else if (arg == "--lang") {
            if (!value(language) || language.empty()) {
                error = "--lang needs a language tag such as en or zh-CN";
                return false;
            }
        } else if (arg == "--data-dir") {
            if (!value(dataDir) || dataDir.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
        } else if (arg == "--res") {
            if (!value(resDir) || resDir.empty()) {
                error = "--res needs a folder";
                return false;
            }
        } else if (arg == "--script") {
            if (!value(script))
                return false;
        } else if (arg == "--record") {
            if (!value(record))
                return false;
        } else if (arg == "--audio-log") {
            if (!value(audioLog))
                return false;
        } else if (arg == "--host-log") {
            if (!value(hostLog))
                return false;
        } else if (arg == "--size") {
            if (!value(v) || !parseSize(v, width, height)) {
                error = "--size needs WIDTHxHEIGHT, such as 1280x720";
                return false;
            }
        } else if (arg == "--screenshot") {
            if (!value(screenshot))
                return false;
        } else if (arg == "--screenshot-at") {
            long n = 0;
            // This option takes two values. value(v) has already moved i to the frame number when
            // i + 1 is tested, so the test asks whether a file name follows. With "--screenshot-at
            // 30 a.png" the pair stored is 30 and a.png.
            if (!value(v) || !parseLong(v, n) || n < 1 || i + 1 >= argc) {
                error = "--screenshot-at needs a frame number (from 1) and a file";
                return false;
            }
            screenshotsAt.emplace_back(n, argv[++i]);
        } else if (arg == "--bench") {
            if (!value(bench))
                return false;
        } else if (arg == "--time-first-frame") {
            timeFirstFrame = true;
        } else if (arg == "--dump-scene") {
            if (!value(dumpScene))
                return false;
        } else if (arg == "--autoplay") {
            autoplay = true;
        } else if (arg == "--autoplay-levels") {
            if (!value(v) || !parseLong(v, autoplayLevels) || autoplayLevels < 1) {
                error = "--autoplay-levels needs a number of level results, 1 or more";
                return false;
            }
            // A level limit makes sense only with the bot, so it switches the bot on. Giving
            // --autoplay as well does no harm, as both set the same flag.
            autoplay = true;
        } else if (arg == "--tour") {
            if (!value(tour) || tour.empty()) {
                error = "--tour needs a file of steps";
                return false;
            }
        } else if (arg == "--tour-shots") {
            if (!value(tourShots) || tourShots.empty()) {
                error = "--tour-shots needs a folder";
                return false;
            }
        } else if (arg == "--audio") {
            if (!value(audio) || (audio != "sdl" && audio != "recorder" && audio != "silent")) {
                error = "--audio needs sdl, recorder or silent";
                return false;
            }
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    // Runs after the loop because --frames may follow --screenshot-at. With --frames 100, frame
    // 100 is accepted and frame 120 refused; with --frames 0 every such screenshot is refused,
    // since their numbers start at 1. Without --frames the value is -1 and nothing is compared.
    for (const auto& [n, file] : screenshotsAt)
        if (frames >= 0 && n > frames) {
            error = "--screenshot-at " + std::to_string(n) + " lies beyond --frames " + std::to_string(frames) +
                    ": " + file + " would never be written";
            return false;
        }
    // Each source counts as 0 or 1, so a sum above 1 means that two or more were chosen. No source
    // at all is allowed.
    if (int(autoplay) + int(!script.empty()) + int(!tour.empty()) + int(!bench.empty()) > 1) {
        error = "--autoplay, --script, --tour and --bench each give the input: choose one";
        return false;
    }
    if (!bench.empty() && !headless) {
        error = "--bench measures headless runs: add --headless";
        return false;
    }
    if (dataDir.empty())
        dataDir = defaultDataDir();
    // The default is empty when the environment names no usable folder. That is an error for a
    // run, but --help must still work in such an environment.
    if (dataDir.empty() && !help) {
        error = "neither HOME nor XDG_DATA_HOME is set, so there is no place for the save file: give one with --data-dir";
        return false;
    }
    // Needs no check for an empty result, because defaultResDir falls back to a relative "res".
    if (resDir.empty())
        resDir = defaultResDir();
    return true;
}

// Works on the fields as parse left them and creates nothing itself. Output files are tested
// before the run so that a mistyped folder is reported at once and not after the last frame. The
// first problem found is the one reported.
bool HostOptions::checkFiles(std::string& error) const
{
    struct stat st {};
    if (::stat(resDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = "--res " + resDir + ": no such folder";
        return false;
    }
    if (!holdsFiles(resDir)) {
        error = "--res " + resDir + ": the folder holds no files, so no resource pack";
        return false;
    }
    std::vector<std::pair<const char*, std::string>> outputs = {
        {"--record", record},         {"--audio-log", audioLog},   {"--host-log", hostLog},
        {"--screenshot", screenshot}, {"--dump-scene", dumpScene},
    };
    for (const auto& [n, file] : screenshotsAt)
        outputs.emplace_back("--screenshot-at", file);
    for (const auto& [option, file] : outputs) {
        // An empty name means that this output was not asked for.
        if (file.empty())
            continue;
        const auto slash = file.rfind('/');
        // The folder part of the name: "a.png" gives ".", "/a.png" gives "/", and "out/a.png"
        // gives "out". Without the case for slash 0, a file in the root would yield an empty
        // folder name, which stat rejects.
        const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
        // A file that does not exist yet is the normal case, so a failing stat is no error here.
        // Only an existing folder under that name is refused.
        if (::stat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            error = std::string(option) + " " + file + ": that is a folder, not a file";
            return false;
        }
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || ::access(folder.c_str(), W_OK) != 0) {
            error = std::string(option) + " " + file + ": cannot be written (no folder " + folder + " to write in)";
            return false;
        }
    }
    return true;
}

std::string HostOptions::usage(const char* program)
{
    std::string text = "usage: ";
    text += program;
    // A raw string, so line breaks and quotes appear in the output as they stand here. A closing
    // parenthesis directly followed by a double quote would end the text early.
    text += R"( [--headless] [options]

Without --headless the game opens in a window. Options:
  --headless            run without a window, as fast as possible, on the simulated clock
  --frames N            stop after N frames (then exit 0)
  --seed N              seed of the random generator (default: the time)
  --date YYYY-MM-DD     the calendar date the game sees (default: today)
  --lang TAG            the device language, such as en or zh-CN (default: the locale)
  --data-dir DIR        where the save file lives (default: $XDG_DATA_HOME/sniper or ~/.local/share/sniper)
  --res DIR             the resource pack (default: res/ beside the executable)
  --script FILE         scripted input: "<frame> down|move|up <id> <x> <y>", "<frame> tilt <x> <y> <z>",
                        "<frame> background", "<frame> foreground"; design points, y up
  --record FILE         write the input delivered (also the bot's), in the script format, with a
                        header that lets --replay repeat the run
  --audio-log FILE      log every audio call as "<frame> <call> [<file>] [loop]"
  --host-log FILE       log every host command as "<frame> <method> [<args>]"
  --no-gl               draw nothing (the null renderer)
  --size WxH            surface size in pixels (headless default 800x480, window 1280x768)
  --screenshot FILE     write the last frame as PNG
  --screenshot-at N FILE  write frame N as PNG (repeatable)
  --audio sdl|recorder|silent  the audio back end (headless default recorder, window sdl)
  --dump-scene FILE     write the running scene's node tree at the end
  --autoplay            a player bot plays, by touches and tilt, from whatever screen the game shows
  --autoplay-levels N   with the bot: stop after N level results, one summary line each on standard
                        output; exit status 0 only when every level was won (1 otherwise)
  --tour FILE           walk through the screens by the steps in FILE, touching pictures by name and
                        taking screenshots into --tour-shots DIR (default .); see tools/screens
  --replay FILE         play a run written by --record again, exactly: its header gives the seed,
                        date, language, start options and the save file it started from, which is
                        written into --data-dir (required) first
  --bench SCENE         headless: walk the bench scene SCENE (bench/scenes/SCENE.tour beside the
                        executable, or a tour file) and print the CPU time, allocations and draw
                        calls of its steady frames, those after its last touch
  --time-first-frame    print how long after the process started its first frame was shown (drawn
                        to the end, and in the window swapped to the screen)
  --help                this text
)";
    return text;
}

// XDG_DATA_HOME counts only when it starts with '/', so a relative or empty value falls through to
// HOME. An empty HOME is treated like an unset one. The empty result is the signal on which parse
// asks for --data-dir.
std::string HostOptions::defaultDataDir()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/')
        return std::string(xdg) + "/sniper";
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return "";
    return std::string(home) + "/.local/share/sniper";
}

// For an executable /opt/game/sniper this gives /opt/game/res, whatever the working directory is.
// When the link cannot be read, "res" is taken relative to the working directory.
std::string HostOptions::defaultResDir()
{
    char path[PATH_MAX];
    // readlink does not terminate what it writes, so the string is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return "res";
    std::string exe(path, static_cast<std::size_t>(n));
    return exe.substr(0, exe.rfind('/')) + "/res";
}

bool makeDirectories(const std::string& dir)
{
    if (dir.empty())
        return false;
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 skips a leading '/' and moves past the last one found. For "/a/b"
        // the prefixes are "/a" and then, with pos at npos, the whole "/a/b", after which the loop
        // ends.
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty())
            continue;
        // Parents usually exist already, so EEXIST is not a failure. It is also what mkdir reports
        // when a plain file has that name, which is why the end result is tested once more below.
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace hosts
