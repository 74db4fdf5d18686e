// Files: resolves resource names (relative paths such as "LevelLayer/quan.png") against the
// resource roots the host gives. When recording is on (tests turn it on; it is off so that a long
// run does not grow), it keeps a record of every name asked for, found or not.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Files {
public:
    struct Lookup {
        std::string name;   // as asked for
        bool found;
    };

    static Files& shared();                               // the engine's resource lookup

    void setRoots(std::vector<std::string> roots);        // searched in order
    const std::vector<std::string>& roots() const { return roots_; }

    // Resolves name into path (the full path, or name unchanged when it is not found); true when
    // found. Absolute names are taken as they are. Every lookup below goes through here.
    bool locate(const std::string& name, std::string& path);
    std::string fullPath(const std::string& name);        // locate's path
    // locate's path, remembered until the roots change, so that a sound played again and again
    // costs neither a file-system lookup nor an allocation. The reference lasts until then.
    const std::string& resolve(const std::string& name);
    bool exists(const std::string& name);                 // locate's answer
    // Resolves name and reads the whole file; false when missing or unreadable.
    bool readAll(const std::string& name, std::vector<uint8_t>& out);
    // A full path made relative to the root it lies in; other paths unchanged.
    std::string relativeToRoot(const std::string& path) const;

    // The record of lookups, kept only while recording is on.
    void setRecording(bool on) { recording_ = on; }
    bool isRecording() const { return recording_; }
    const std::vector<Lookup>& record() const { return record_; }
    // Marks the latest lookup of name as a miss: the file was there but could not be used.
    void markMissing(const std::string& name);
    // A file asked for that is missing, unreadable or damaged: marks it a miss and tells the
    // listener (the game tells the player), as often as it is asked for.
    void reportUnusable(const std::string& name);
    void setUnusableListener(std::function<void(const std::string&)> listener) { unusable_ = std::move(listener); }
    std::vector<std::string> missing() const;             // names asked for and not found
    void clearRecord() { record_.clear(); }

    static bool readFile(const std::string& path, std::vector<uint8_t>& out);   // no lookup

private:
    std::vector<std::string> roots_;
    std::vector<Lookup> record_;
    std::function<void(const std::string&)> unusable_;
    bool recording_ = false;
    struct Resolved {
        std::string path;
        bool found;
    };
    std::unordered_map<std::string, Resolved> resolved_;   // by name
};

} // namespace engine
