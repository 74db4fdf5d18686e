// Settings: the key/value store of the game's save data.
//
// Integer, boolean and float values by string key. A read of an absent key, or of a key stored
// with another type, gives the caller's default. Nothing reaches the file until flush(). The file
// is text, one entry a line: "<int|bool|float> <key> <value>", floats written with %.9g so that
// they read back exactly. The writer ends every line with LF and puts one space between the
// words; the reader also takes CRLF line ends, a last line without its newline, a UTF-8
// byte-order mark at the start and tabs or several spaces between the words, as a text editor
// may leave them.
//
// flush() writes a temporary file beside the store ("<file>.tmp.<process id>"), syncs it and
// renames it into place, so a crash leaves the old or the new complete state. Temporaries left by
// a crash are removed by the next open(). A failed flush is reported on standard error once per
// cause and tried again in full by the next flush.
//
// With writeOnThread(true), flush() takes the values on the caller's thread and hands them to a
// writer thread, which does the file work in order, the newest values winning when flushes queue
// up; a failure is reported by the next flush() or finishWriting(). open(), keepCopy(),
// finishWriting() and the store's destruction wait for the writer first.
//
// A file that was read and does not parse, or is larger than kMaxFileSize, is damage: it is moved
// aside to "<file>.damaged" and the store starts empty. Older copies move up to ".damaged.1",
// ".damaged.2", ... (the newest is always ".damaged"); past kDamagedCopies the oldest is dropped.
// No copy is ever renamed over another.
//
// A file that exists but cannot be opened (no permission, a directory, a pipe or device: only
// regular files are opened) is not damage: open() reports it on standard error, leaves it as it is
// and the store starts empty and locked, so that no flush writes over it.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class BackgroundWriter;

class Settings {
public:
    enum class Type { Int, Bool, Float };

    static constexpr std::size_t kMaxFileSize = std::size_t(4) << 20;
    static constexpr int kDamagedCopies = 8;

    Settings();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    static Settings& shared();

    // Loads the store kept in file (created by the first flush). An empty path keeps the store in
    // memory only.
    void open(const std::string& file);
    const std::string& file() const { return file_; }
    // False while the file on disk must not be written over (see above).
    bool canSave() const { return !locked_; }

    int getInt(const std::string& key, int fallback = 0) const;
    bool getBool(const std::string& key, bool fallback = false) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    void setInt(const std::string& key, int value);
    void setBool(const std::string& key, bool value);
    void setFloat(const std::string& key, float value);
    bool has(const std::string& key) const { return values_.count(key) > 0; }
    // The type key is stored under; empty when it is absent.
    std::optional<Type> typeOf(const std::string& key) const;
    // A key is non-empty and holds no blank or control character, so that its line reads back;
    // a set with any other key is ignored.
    static bool validKey(const std::string& key);
    void clear() { values_.clear(); }

    // Copies the file as it stands into the damaged copies (as ".damaged", the older ones moving
    // up), for a caller that is about to rewrite a store it finds incomplete; nothing when the
    // newest copy already holds the same bytes. When no copy can be made the store is locked and
    // false returned. cause, when given, leads the report of the copy (one line).
    bool keepCopy(const std::string& cause = "");

    // False when the file could not be written; the old file then stays. On the writer thread:
    // false when the last write that finished failed.
    bool flush();
    const std::string& lastError() const { return lastError_; }   // why the last flush failed
    // Moves the file work of flush() onto a writer thread of the store's own, or back.
    void writeOnThread(bool on);
    // Waits until the writer has written what was flushed; false when that failed or the store is
    // locked.
    bool finishWriting();

    // What a player is told of: the last open() moved a damaged file aside (the store started
    // empty), and how many flushes of a file have failed (a locked store's included) since it.
    bool movedAsideAtOpen() const { return movedAside_; }
    int failedFlushes() const { return failedFlushes_; }

    // The name of damaged copy n: "<file>.damaged" for 0, "<file>.damaged.<n>" after it.
    static std::string damagedCopy(const std::string& file, int n);

    // Where reports go (one line each, without its newline); standard error unless set.
    void setReporter(std::function<void(const std::string&)> reporter) { reporter_ = std::move(reporter); }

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
    // Frees the name "<file>.damaged" by moving the older copies up; false when it stays taken.
    bool freeNewestCopy();
    void moveAside(const std::string& what);   // what is wrong with the file, for the report
    void lock(const std::string& why);
    void removeStaleTemporaries() const;
    bool fail(const std::string& why);
    bool succeeded();
    void takeOutcome(const std::optional<std::string>& failure);   // of a write on the writer thread
    void report(const std::string& message) const;

    std::map<std::string, Value> values_;
    std::string file_;
    bool locked_ = false;
    bool movedAside_ = false;
    int failedFlushes_ = 0;
    std::string lastError_;
    std::string reported_;   // the failure last written to standard error, until a flush succeeds
    std::function<void()> beforeRename_;
    std::function<void(const std::string&)> reporter_;
    std::unique_ptr<BackgroundWriter> writer_;
};

} // namespace engine
