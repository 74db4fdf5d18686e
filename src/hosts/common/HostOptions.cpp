/*
 * Reads the command line into the options, refuses choices that contradict each other and fills in
 * the default folders. checkFiles() then tests those paths on disk, so parse() has to come first:
 * it settles resDir. makeDirectories() stands apart and creates a folder with its parents.
 */
#include "hosts/common/HostOptions.h"

#include "hosts/common/OptionTable.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hosts {

namespace {

// Any entry but "." and ".." counts, subfolders and hidden files too. A folder that cannot be
// opened counts as empty.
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

bool HostOptions::parse(int argc, const char* const* argv, std::string& error)
{
    if (!parseOptions(kNativeHosts, argc, argv, *this, error))
        return false;
    // A negative frame count sets no limit and skips this check. With --frames 100, a screenshot
    // at 100 passes and one at 101 is refused.
    for (const auto& [n, file] : screenshotsAt)
        if (frames >= 0 && n > frames) {
            error = "--screenshot-at " + std::to_string(n) + " lies beyond --frames " + std::to_string(frames) +
                    ": " + file + " would never be written";
            return false;
        }
    // With --autoplay, --bench measures the bot's play instead of walking its scene.
    if (int(autoplay) + int(!script.empty()) + int(!tour.empty()) + int(!bench.empty() && !autoplay) > 1) {
        error = "--autoplay, --script, --tour and --bench each give the input: choose one";
        return false;
    }
    if (!bench.empty() && !headless) {
        error = "--bench measures headless runs: add --headless";
        return false;
    }
    if (dataDir.empty())
        dataDir = defaultDataDir();
    // Help needs no save file, so it still works where no data folder can be found.
    if (dataDir.empty() && !help) {
        error = "neither HOME nor XDG_DATA_HOME is set, so there is no place for the save file: give one with --data-dir";
        return false;
    }
    if (resDir.empty())
        resDir = defaultResDir();
    return true;
}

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
        if (file.empty())
            continue;
        const auto slash = file.rfind('/');
        // The part before the last slash: "out/a.png" gives "out", "a.png" gives "." and "/a.png"
        // gives "/", where cutting at the slash would leave nothing.
        const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
        if (::stat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            error = std::string(option) + " " + file + ": that is a folder, not a file";
            return false;
        }
        // The file itself need not exist yet, so the test is on its folder, which must be there
        // and be writable.
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || ::access(folder.c_str(), W_OK) != 0) {
            error = std::string(option) + " " + file + ": cannot be written (no folder " + folder + " to write in)";
            return false;
        }
    }
    return true;
}

std::string HostOptions::usage(const char* program)
{
    return std::string("usage: ") + program + " [--headless] [options]\n\n" +
           "Without --headless the game opens in a window. Options:\n" + optionsHelp(kNativeHosts);
}

std::string HostOptions::defaultDataDir()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is passed over as if unset, and HOME decides instead.
    if (xdg && *xdg == '/')
        return std::string(xdg) + "/sniper";
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return "";
    return std::string(home) + "/.local/share/sniper";
}

std::string HostOptions::defaultResDir()
{
    char path[PATH_MAX];
    // readlink() adds no terminating zero, so the string below is built from the returned length.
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
        // Searching from pos + 1 steps over a leading slash: "/a/b" makes "/a", then "/a/b". The
        // last round finds no slash and takes the whole path.
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty())
            continue;
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st {};
    // EEXIST is also what mkdir() reports when a plain file has the name, so only this test proves
    // that dir is a folder.
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace hosts
