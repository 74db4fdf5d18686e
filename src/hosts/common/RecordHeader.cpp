#include "hosts/common/RecordHeader.h"

#include "hosts/common/OptionTable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
    bool first = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (first) {
            if (line != std::string("# ") + kFirstLine) {
                error = "--replay " + path + ": not a record written by --record (no '# " + kFirstLine + "' first line)";
                return false;
            }
            first = false;
        } else if (startsWith(line, "# option ")) {
            std::istringstream words(line.substr(9));
            for (std::string w; words >> w;)
                options.push_back(w);
        } else if (startsWith(line, "# store ")) {
            store.push_back(line.substr(8));
        } else if (startsWith(line, "# frames ")) {
            char* end = nullptr;
            frames = std::strtol(line.c_str() + 9, &end, 10);
            if (*end != '\0' || frames < 0) {
                error = "--replay " + path + ": a bad frame count '" + line + "'";
                return false;
            }
        }
    }
    if (first) {
        error = "--replay " + path + ": empty, not a record";
        return false;
    }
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
    args.insert(args.begin() + 1, header.options.begin(), header.options.end());
    args.push_back("--script");
    args.push_back(path);
    if (std::find(args.begin(), args.end(), "--frames") == args.end()) {
        args.push_back("--frames");
        args.push_back(std::to_string(header.frames));
    }
    store = header.store;
    return true;
}

bool writeStore(const std::string& file, const std::vector<std::string>& store)
{
    if (store.empty())
        return std::remove(file.c_str()) == 0 || !std::ifstream(file);
    std::ofstream out(file, std::ios::trunc);
    for (const std::string& line : store)
        out << line << '\n';
    out.flush();
    return static_cast<bool>(out);
}

} // namespace hosts
