// Files: resolves resource names (relative paths such as "LevelLayer/quan.png") against the
// resource roots the host gives, and keeps a record of every name asked for, found or not.
#pragma once

#include <cstdint>
#include <string>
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

    // The full path of a resource; a name that is not found comes back unchanged. Absolute names
    // are taken as they are. Every call is recorded.
    std::string fullPath(const std::string& name);
    bool exists(const std::string& name);                 // resolves (and records) name
    // Resolves name and reads the whole file; false when missing or unreadable.
    bool readAll(const std::string& name, std::vector<uint8_t>& out);
    // A full path made relative to the root it lies in; other paths unchanged.
    std::string relativeToRoot(const std::string& path) const;

    const std::vector<Lookup>& record() const { return record_; }
    // Marks the latest lookup of name as a miss: the file was there but could not be used.
    void markMissing(const std::string& name);
    std::vector<std::string> missing() const;             // names asked for and not found
    void clearRecord() { record_.clear(); }

    static bool readFile(const std::string& path, std::vector<uint8_t>& out);   // no lookup

private:
    std::vector<std::string> roots_;
    std::vector<Lookup> record_;
};

} // namespace engine
