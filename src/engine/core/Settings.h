// Settings: the key/value store of the game's save data.
//
// Integer, boolean and float values by string key. A read of an absent key, or of a key stored
// with another type, gives the caller's default. Nothing reaches the file until flush(). The file
// is text, one entry a line: "<int|bool|float> <key> <value>", floats written with %.9g so that
// they read back exactly. flush() replaces the file atomically (temporary file, fsync, rename), so
// a crash leaves the old or the new complete state. A file that cannot be read is moved aside
// (to "<file>.damaged"), never overwritten, and the store starts empty. Empty lines are allowed;
// a last line without its newline means the file was cut short and makes it unreadable.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

class Settings {
public:
    enum class Type { Int, Bool, Float };

    static Settings& shared();

    // Loads the store kept in file (created by the first flush). An empty path keeps the store in
    // memory only.
    void open(const std::string& file);
    const std::string& file() const { return file_; }

    int getInt(const std::string& key, int fallback = 0) const;
    bool getBool(const std::string& key, bool fallback = false) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    void setInt(const std::string& key, int value);
    void setBool(const std::string& key, bool value);
    void setFloat(const std::string& key, float value);
    bool has(const std::string& key) const { return values_.count(key) > 0; }
    // A key is non-empty and holds no blank or control character, so that its line reads back;
    // a set with any other key is ignored.
    static bool validKey(const std::string& key);
    void clear() { values_.clear(); }

    bool flush();   // false when the file could not be written; the old file then stays

    // Test seam: runs after the temporary file is complete and before the rename. A hook that
    // throws stands for a crash at that moment.
    void setBeforeRenameHook(std::function<void()> hook) { beforeRename_ = std::move(hook); }

private:
    struct Value {
        Type type;
        int i;
        float f;
    };
    static bool parse(const std::string& text, std::map<std::string, Value>& out);
    std::string serialize() const;
    void moveAside();   // renames the file to "<file>.damaged", replacing an older one

    std::map<std::string, Value> values_;
    std::string file_;
    std::function<void()> beforeRename_;
};

} // namespace engine
