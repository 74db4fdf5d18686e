/*
 * Turns "--replay FILE" into an ordinary command line and puts the recorded save in place.
 * expandReplay reads the record through RecordHeader::read, splices its options into the
 * arguments, names the record itself as the script and hands the save's lines back in store.
 * replaceStore then writes those lines to the save file, after keeping a copy of a save already
 * there. The record can serve as the script because its header lines are comments to InputScript.
 */
#include "hosts/common/RecordHeader.h"

#include "hosts/common/HostOptions.h"
#include "hosts/common/InputScript.h"
#include "hosts/common/OptionTable.h"

#include "engine/core/Settings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace hosts {

namespace {

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

bool RecordHeader::read(const std::string& path, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "--replay " + path + ": cannot read";
        return false;
    }
    std::string line;
    int number = 0;
    const auto fail = [&](const std::string& why) {
        error = "--replay " + path + ":" + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (number == 1) {
            if (line != std::string("# ") + kFirstLine) {
                error = "--replay " + path + ": not a record written by --record (no '# " + kFirstLine + "' first line)";
                return false;
            }
        } else if (startsWith(line, "# option ")) {
            std::istringstream text(line.substr(9));
            // Splitting at blanks means a recorded option value cannot contain a space.
            std::vector<std::string> words;
            for (std::string w; text >> w;)
                words.push_back(w);
            std::string why;
            if (!checkRecordOption(words, why))
                return fail(why);
            options.insert(options.end(), words.begin(), words.end());
        } else if (startsWith(line, "# store ")) {
            // The rest of the line is kept as it is, blanks included, because it becomes a line of
            // the save file.
            store.push_back(line.substr(8));
        } else if (startsWith(line, "# frames ")) {
            std::string why;
            if (!readFrames(line.substr(9), frames, why))
                return fail(why);
            if (frames < 0)
                return fail("a frame count is 0 or more, not " + std::to_string(frames));
        }
    }
    if (number == 0) {
        error = "--replay " + path + ": empty, not a record";
        return false;
    }
    // A negative count on a "# frames" line was refused above, so a negative value here means that
    // no such line was read.
    if (frames < 0) {
        error = "--replay " + path + ": the record has no '# frames' line, so the run it holds did not end cleanly";
        return false;
    }
    return true;
}

bool expandReplay(std::vector<std::string>& args, std::vector<std::string>& store, bool& replaying, std::string& error)
{
    replaying = false;
    const auto at = std::find(args.begin(), args.end(), "--replay");
    if (at == args.end())
        return true;
    if (at + 1 == args.end()) {
        error = "--replay needs a file written by --record";
        return false;
    }
    replaying = true;
    const std::string path = *(at + 1);
    args.erase(at, at + 2);
    // The record fixes how its run started and gives its input: a replay may not be given them again.
    for (auto arg = args.begin() + 1; arg != args.end(); ++arg) {
        // --replay is itself an Input option, so a second one is refused here too.
        const OptionSpec* option = findOption(*arg);
        if (option && (option->role == OptionRole::Game || option->role == OptionRole::Input)) {
            error = std::string(option->name) + " cannot go with --replay: the record says how its run started";
            return false;
        }
    }
    if (std::find(args.begin(), args.end(), "--data-dir") == args.end()) {
        error = "--replay needs --data-dir: the replay starts from the recorded save file, written there";
        return false;
    }
    RecordHeader header;
    if (!header.read(path, error))
        return false;
    // Goes in right after the program name, ahead of the options given by the user.
    args.insert(args.begin() + 1, header.options.begin(), header.options.end());
    args.push_back("--script");
    args.push_back(path);
    // A --frames from the user wins over the recorded length, so a replay can be cut short.
    if (std::find(args.begin(), args.end(), "--frames") == args.end()) {
        args.push_back("--frames");
        args.push_back(std::to_string(header.frames));
    }
    store = header.store;
    return true;
}

bool writeStore(const std::string& file, const std::vector<std::string>& store)
{
    // An empty store means starting without a save. remove also fails when there is no file, so a
    // file that cannot be opened afterwards counts as gone.
    if (store.empty())
        return std::remove(file.c_str()) == 0 || !std::ifstream(file);
    std::ofstream out(file, std::ios::trunc);
    for (const std::string& line : store)
        out << line << '\n';
    // Write errors may show only once the buffer is flushed, so the stream is tested after that.
    out.flush();
    return static_cast<bool>(out);
}

// Returns 0 when the save is in place, 2 when one exists and over is false, and 1 when copying or
// writing fails. The copy comes first, so a failure to keep it leaves the save unreplaced.
int replaceStore(const std::string& file, const std::vector<std::string>& store, bool over, std::string& error)
{
    if (std::filesystem::exists(file)) {
        if (!over) {
            error = "--replay would replace the save " + file + ": give --replay-over to replay over it (the old save is "
                    "kept beside it as " + engine::Settings::damagedCopy(file, 0) + "), or another --data-dir";
            return 2;
        }
        engine::Settings old;
        old.open(file);
        // Existence is asked again after open(), so a file no longer in place by then needs no
        // copy.
        if (std::filesystem::exists(file) && !old.keepCopy()) {
            error = "cannot keep a copy of the save " + file + ", so the replay does not replace it";
            return 1;
        }
    }
    const std::string dir = std::filesystem::path(file).parent_path().string();
    if (!makeDirectories(dir) || !writeStore(file, store)) {
        error = "cannot write the recorded save file into " + dir;
        return 1;
    }
    return 0;
}

} // namespace hosts
