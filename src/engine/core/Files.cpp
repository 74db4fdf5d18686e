/*
 * Resolves names against an ordered list of roots and reads the files found. locate() tests the
 * disk each time, and resolve() puts a cache in front of it that setRoots() empties. While
 * recording is on, both add to record_, where markMissing() can later turn a hit into a miss.
 */
#include "engine/core/Files.h"

#include <cstdio>
#include <sys/stat.h>

namespace engine {

namespace {

bool isRegularFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

Files& Files::shared()
{
    static Files files;
    return files;
}

void Files::setRoots(std::vector<std::string> roots)
{
    // Lookups add their own slash, so "/a/b//" becomes "/a/b"; a lone "/" stays.
    for (std::string& root : roots)
        while (root.size() > 1 && root.back() == '/')
            root.pop_back();
    roots_ = std::move(roots);
    resolved_.clear();
}

bool Files::locate(const std::string& name, std::string& path)
{
    std::string found;
    if (!name.empty() && name.front() == '/') {
        if (isRegularFile(name))
            found = name;
    } else if (!name.empty()) {
        for (const std::string& root : roots_) {
            std::string candidate = root + '/' + name;
            if (isRegularFile(candidate)) {
                found = std::move(candidate);
                break;
            }
        }
    }
    const bool ok = !found.empty();
    if (recording_)
        record_.push_back({name, ok});
    path = ok ? std::move(found) : name;
    return ok;
}

std::string Files::fullPath(const std::string& name)
{
    std::string path;
    locate(name, path);
    return path;
}

const std::string& Files::resolve(const std::string& name)
{
    const auto known = resolved_.find(name);
    if (known != resolved_.end()) {
        // A cached answer is recorded too, so the record doesn't depend on whether the name was
        // resolved before.
        if (recording_)
            record_.push_back({name, known->second.found});
        return known->second.path;
    }
    std::string path;
    const bool found = locate(name, path);
    // Misses are cached as well, so a file that appears later goes unnoticed here until
    // setRoots(). Later insertions don't move map elements, which keeps returned references valid.
    return resolved_.emplace(name, Resolved {std::move(path), found}).first->second.path;
}

bool Files::exists(const std::string& name)
{
    std::string path;
    return locate(name, path);
}

bool Files::readAll(const std::string& name, std::vector<uint8_t>& out)
{
    std::string path;
    if (locate(name, path))
        return readFile(path, out);
    out.clear();
    return false;
}

// Logs and scene dumps name files this way, so that they read the same whatever folder the
// pack is in.
std::string Files::relativeToRoot(const std::string& path) const
{
    // The slash test keeps a root from matching a longer folder name: with root /data/res,
    // /data/res/a.png becomes a.png, but /data/res2/a.png is unchanged.
    for (const std::string& root : roots_)
        if (path.size() > root.size() + 1 && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/')
            return path.substr(root.size() + 1);
    return path;
}

void Files::reportUnusable(const std::string& name)
{
    markMissing(name);
    if (unusable_)
        unusable_(name);
}

void Files::markMissing(const std::string& name)
{
    if (!recording_)
        return;
    for (auto it = record_.rbegin(); it != record_.rend(); ++it) {
        if (it->name == name) {
            it->found = false;
            return;
        }
    }
    // Reached when the name has no entry, for instance because recording was turned on after its
    // lookup.
    record_.push_back({name, false});
}

// A name missed several times is listed that many times, in lookup order.
std::vector<std::string> Files::missing() const
{
    std::vector<std::string> names;
    for (const Lookup& lookup : record_)
        if (!lookup.found)
            names.push_back(lookup.name);
    return names;
}

bool Files::readFile(const std::string& path, std::vector<uint8_t>& out)
{
    out.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    uint8_t buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        out.insert(out.end(), buffer, buffer + n);
    // fread returns 0 at the end of the file and on an error alike, and ferror tells them apart.
    // After an error, out keeps the bytes read so far.
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

} // namespace engine
