/*
 * Keeps typed values in a map backed by a text file. open() parses the file into the map; a file
 * that is too large or malformed is moved aside, and one that cannot be opened or moved locks the
 * store, so that flush() does not write over it. flush() turns the map into text and replaces the
 * file through a temporary and a rename, either at once or as a job for the background writer. The
 * outcome of such a job is learnt later, at the next flush() or in finishWriting(), which open()
 * and keepCopy() call before they touch the file.
 */
#include "engine/core/Settings.h"

#include "engine/core/BackgroundWriter.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

struct TypeName {
    Settings::Type type;
    std::string_view name;
};
// Both parse() and serialize() use this table, so a type name that is written is also one that can
// be read back.
constexpr TypeName kTypeNames[] = {
    {Settings::Type::Int, "int"},
    {Settings::Type::Bool, "bool"},
    {Settings::Type::Float, "float"},
};
constexpr std::string_view kTrue = "true";
constexpr std::string_view kFalse = "false";
constexpr const char* kDamagedSuffix = ".damaged";
constexpr const char* kTemporarySuffix = ".tmp.";
// %.9g: nine significant digits bring every float back exactly.
constexpr int kFloatDigits = 9;

std::string_view typeName(Settings::Type type)
{
    for (const TypeName& entry : kTypeNames)
        if (entry.type == type)
            return entry.name;
    return {};
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The parsing and formatting below use <charconv>, which ignores the C locale, so a host that
// sets a locale with a decimal comma still reads and writes the same file.
template <class T>
bool parseNumber(std::string_view text, T& out)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    // from_chars stops at the first character that does not fit, so the end is compared too: 12abc
    // parses as 12 but is refused here. A number out of range sets ec.
    return result.ec == std::errc() && result.ptr == end;
}

std::string formatFloat(float value)
{
    // The longest results have about 15 characters, as in -1.17549435e-38, so the text fits and
    // the error code is not looked at. to_chars adds no closing zero; result.ptr marks the end.
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, kFloatDigits);
    return std::string(buffer, result.ptr);
}

std::vector<std::string_view> splitWords(std::string_view line)
{
    // The words are views into the caller's text and last only as long as it does. A run of blanks
    // counts as one separator, and blanks at either end yield no empty words.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    const auto blank = [&](std::size_t k) { return line[k] == ' ' || line[k] == '\t'; };
    while (i < line.size()) {
        while (i < line.size() && blank(i))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !blank(i))
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Writes all of text to fd, across short writes and interruptions.
bool writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as a failure too, or the loop could go round without
        // progress.
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string& file)
{
    // a/b gives a, /b gives /, and a bare b gives the current folder.
    const auto slash = file.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : file.substr(0, slash);
}

std::string baseName(const std::string& file)
{
    const auto slash = file.rfind('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

bool exists(const std::string& path)
{
    // lstat does not follow links, so a dangling link still counts as something there. An error
    // other than ENOENT also counts as existing: in doubt, the name is treated as taken.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// Renames from to to unless something already has the name to.
bool moveWithoutReplacing(const std::string& from, const std::string& to)
{
    return !exists(to) && ::rename(from.c_str(), to.c_str()) == 0;
}

std::string reason(int error)
{
    return std::strerror(error);
}

enum class ReadResult { Read, Absent, TooLarge, Failed };

// Reads a regular file whole, up to limit bytes. Failed leaves the reason in why.
ReadResult readRegularFile(const std::string& path, std::size_t limit, std::string& text, std::string& why)
{
    // O_NONBLOCK: opening a pipe must not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return ReadResult::Absent;
        why = reason(errno);
        return ReadResult::Failed;
    }
    struct stat st {};
    // The check is made on the open descriptor, so it concerns the very file that is read,
    // whatever happens to the path meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
        ::close(fd);
        return ReadResult::Failed;
    }
    text.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = reason(errno);
            ::close(fd);
            return ReadResult::Failed;
        }
        if (n == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
        // Checked after each piece rather than from the size fstat gave, so a file that grows
        // while it is read stops at most one buffer past the limit. Exactly limit bytes are still
        // accepted.
        if (text.size() > limit) {
            ::close(fd);
            return ReadResult::TooLarge;
        }
    }
    ::close(fd);
    return ReadResult::Read;
}

// The temporary file of one flush: closed and removed unless it was renamed into place, also
// when the before-rename hook throws.
class TemporaryFile {
public:
    // Creation can fail, for one when the name is a symbolic link, which O_NOFOLLOW refuses;
    // callers test fd() before they write.
    explicit TemporaryFile(std::string path) : path_(std::move(path))
    {
        // A file of this name is one a crashed run of this process id left behind.
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    }
    ~TemporaryFile()
    {
        close();
        if (!renamed_)
            ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }
    bool close()
    {
        const bool ok = fd_ < 0 || ::close(fd_) == 0;
        // Forgotten even when close fails, so that the destructor does not close the same number
        // again after it may have gone to another file.
        fd_ = -1;
        return ok;
    }
    bool renameTo(const std::string& target)
    {
        renamed_ = ::rename(path_.c_str(), target.c_str()) == 0;
        return renamed_;
    }

private:
    std::string path_;
    int fd_ = -1;
    bool renamed_ = false;
};

// Writes text to a temporary beside file, syncs it, renames it over file and syncs the folder;
// the failure, or nothing. The hook runs just before the rename.
std::string writeStore(const std::string& file, const std::string& text, const std::function<void()>& beforeRename)
{
    // The temporary shares the folder of the target because a rename cannot cross file systems.
    // The suffix and process id form the name that removeStaleTemporaries() looks for.
    const std::string temporaryName = file + kTemporarySuffix + std::to_string(::getpid());
    TemporaryFile temporary(temporaryName);
    if (temporary.fd() < 0) {
        // Read before the message is built, since the string work and the destructor of the
        // temporary may change errno.
        const std::string why = reason(errno);
        return "cannot save " + file + ": cannot create " + temporaryName + " (" + why + ")";
    }
    // The data must be on disk before the rename; otherwise a crash could leave the final name on
    // a file without its contents. close() is checked because some write errors show only there.
    if (!writeAll(temporary.fd(), text) || ::fsync(temporary.fd()) != 0 || !temporary.close()) {
        const std::string why = reason(errno);
        return "cannot save " + file + ": cannot write " + temporaryName + " (" + why + ")";
    }
    if (beforeRename)
        beforeRename();
    if (!temporary.renameTo(file)) {
        const std::string why = reason(errno);
        return "cannot save " + file + " (" + why + ")";
    }
    // Make the rename itself durable. The new file is in place whatever this reports.
    const int folder = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

} // namespace

Settings::Settings() = default;

Settings::~Settings() = default;   // the writer, if any, writes what waits first

Settings& Settings::shared()
{
    static Settings settings;
    return settings;
}

bool Settings::validKey(const std::string& key)
{
    // A line of the file is split at blanks into exactly three words, so a key that is empty or
    // holds whitespace could not be read back. Bytes above 0x7f pass, which allows UTF-8 keys; the
    // cast keeps them from comparing as negative.
    if (key.empty())
        return false;
    for (const char c : key)
        if (isSpace(c) || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

void Settings::open(const std::string& file)
{
    // A write still waiting belongs to the state about to be cleared, and may be for the very file
    // that is read next, so it has to end first.
    finishWriting();
    file_ = file;
    values_.clear();
    locked_ = false;
    movedAside_ = false;
    failedFlushes_ = 0;
    lastError_.clear();
    reported_.clear();
    // Without a file name the store lives in memory only, and flush() succeeds without writing.
    if (file_.empty())
        return;
    removeStaleTemporaries();
    std::string text, why;
    switch (readRegularFile(file_, kMaxFileSize, text, why)) {
    case ReadResult::Absent:
        // No file yet is a normal start: the store is empty and unlocked, and the first flush
        // creates the file.
        return;
    case ReadResult::Failed:
        lock("cannot open " + file_ + " (" + why + "); it is left as it is and nothing is saved over it");
        return;
    case ReadResult::TooLarge:
        moveAside("is larger than " + std::to_string(kMaxFileSize >> 20) + " MB");
        return;
    case ReadResult::Read:
        break;
    }
    // Parsed into a map of its own, so a file that turns out bad halfway leaves values_ empty
    // instead of partly filled.
    std::map<std::string, Value> values;
    if (!parse(text, values)) {
        moveAside("could not be read");
        return;
    }
    values_ = std::move(values);
}

// One entry a line, "<type> <key> <value>", lines ending in LF or CRLF, the last one perhaps in
// neither. Empty lines are allowed; anything else unreadable spoils the file.
bool Settings::parse(const std::string& text, std::map<std::string, Value>& out)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // A byte order mark, as some editors add, is skipped; otherwise it would become part of the
    // first type name and spoil the file.
    std::size_t start = text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0 ? kByteOrderMark.size() : 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without LF ends at the end of the text; start then becomes size() + 1, which
        // ends the loop.
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        const auto words = splitWords(line);
        if (words.size() != 3)
            return false;
        const std::string key(words[1]);
        if (!validKey(key))
            return false;
        Value value{Type::Int, 0, 0.0f};
        bool known = false;
        for (const TypeName& entry : kTypeNames)
            if (words[0] == entry.name) {
                value.type = entry.type;
                known = true;
            }
        if (!known)
            return false;
        switch (value.type) {
        case Type::Int:
            if (!parseNumber(words[2], value.i))
                return false;
            break;
        case Type::Bool:
            if (words[2] != kTrue && words[2] != kFalse)
                return false;
            value.i = words[2] == kTrue ? 1 : 0;
            break;
        case Type::Float:
            if (!parseNumber(words[2], value.f))
                return false;
            break;
        }
        // When a key occurs twice the later line wins, type included.
        out[key] = value;
    }
    return true;
}

std::string Settings::damagedCopy(const std::string& file, int n)
{
    // For a file named s, 0 gives s.damaged and 2 gives s.damaged.2; a higher number is an older
    // copy.
    return n == 0 ? file + kDamagedSuffix : file + kDamagedSuffix + "." + std::to_string(n);
}

bool Settings::freeNewestCopy()
{
    // Makes room for a new copy by dropping the oldest and shifting the rest up by one, oldest
    // first so that each target name is already free. With three copies, .damaged.2 is deleted,
    // .damaged.1 becomes .damaged.2 and .damaged becomes .damaged.1. A failed shift stops the
    // work, so no copy is overwritten.
    const std::string oldest = damagedCopy(file_, kDamagedCopies - 1);
    if (exists(oldest))
        ::unlink(oldest.c_str());
    for (int n = kDamagedCopies - 2; n >= 0; --n) {
        const std::string copy = damagedCopy(file_, n);
        if (exists(copy) && !moveWithoutReplacing(copy, damagedCopy(file_, n + 1)))
            return false;
    }
    return !exists(damagedCopy(file_, 0));
}

void Settings::moveAside(const std::string& what)
{
    // open() calls this while values_ is still empty. The bad file is renamed, not deleted, and if
    // that fails the store is locked, because the next flush would otherwise replace it.
    const std::string target = damagedCopy(file_, 0);
    if (freeNewestCopy() && moveWithoutReplacing(file_, target)) {
        movedAside_ = true;
        report(file_ + " " + what + "; it was moved to " + target + " and the store starts empty");
        return;
    }
    lock(file_ + " " + what + " and cannot be moved aside to " + target +
         "; it is left as it is and nothing is saved over it");
}

bool Settings::keepCopy(const std::string& cause)
{
    // The copy must show the file after the last write that was posted. Unlike moveAside(), this
    // leaves the original in place. It returns true when there is nothing to copy or a copy
    // exists, and false once the store is locked.
    finishWriting();
    if (file_.empty() || locked_)
        return !locked_;
    std::string text, why;
    const ReadResult read = readRegularFile(file_, kMaxFileSize, text, why);
    if (read == ReadResult::Absent)
        return true;
    const std::string target = damagedCopy(file_, 0);
    // A start that stopped before it saved leaves the same file again: one copy of it is enough,
    // and older, different copies are not pushed out by repeats.
    std::string newest, ignored;
    if (read == ReadResult::Read && readRegularFile(target, kMaxFileSize, newest, ignored) == ReadResult::Read &&
        newest == text)
        return true;
    // A file that is too large or cannot be read skips this block and ends in the lock below.
    if (read == ReadResult::Read && freeNewestCopy()) {
        // Through a temporary, so that a crash never leaves half a copy.
        TemporaryFile temporary(file_ + kTemporarySuffix + std::to_string(::getpid()));
        if (temporary.fd() >= 0 && writeAll(temporary.fd(), text) && ::fsync(temporary.fd()) == 0 &&
            temporary.close() && !exists(target) && temporary.renameTo(target)) {
            report((cause.empty() ? "" : cause + "; ") + "a copy of " + file_ + " as it was is kept in " + target);
            return true;
        }
        why = reason(errno);
    }
    // why is empty when the file was too large or the older copies could not be shifted; the
    // message then leaves out the brackets.
    lock("cannot keep a copy of " + file_ + " in " + target + (why.empty() ? "" : " (" + why + ")") +
         "; nothing is saved over it");
    return false;
}

void Settings::lock(const std::string& why)
{
    // A later success does not lift the lock, as succeeded() clears only the messages; open()
    // does.
    locked_ = true;
    lastError_ = why;
    reported_ = why;
    report(why);
}

// Removes "<file>.tmp.<digits>" regular files: temporaries of a flush that never finished.
void Settings::removeStaleTemporaries() const
{
    const std::string folder = folderOf(file_);
    const std::string prefix = baseName(file_) + kTemporarySuffix;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    // Names are collected first and deleted after the folder is closed, so that it does not change
    // while it is being read.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        // At least one character must follow the prefix: for a store named s, s.tmp.123 is taken,
        // while s.tmp. and s.tmp.12a are left.
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix)
            continue;
        const std::string_view digits = name.substr(prefix.size());
        if (digits.find_first_not_of("0123456789") == std::string_view::npos)
            stale.push_back(folder + "/" + std::string(name));
    }
    ::closedir(dir);
    for (const std::string& path : stale) {
        struct stat st {};
        // A link or a folder that happens to have such a name is left alone.
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(path.c_str());
    }
}

std::string Settings::serialize() const
{
    std::string text;
    // The map is sorted by key, so equal contents give equal text, in the form parse() reads.
    for (const auto& [key, value] : values_) {
        text += typeName(value.type);
        text += ' ';
        text += key;
        text += ' ';
        switch (value.type) {
        case Type::Int:
            text += std::to_string(value.i);
            break;
        case Type::Bool:
            text += value.i ? kTrue : kFalse;
            break;
        case Type::Float:
            text += formatFloat(value.f);
            break;
        }
        text += '\n';
    }
    return text;
}

std::optional<Settings::Type> Settings::typeOf(const std::string& key) const
{
    const auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return it->second.type;
}

int Settings::getInt(const std::string& key, int fallback) const
{
    const auto it = values_.find(key);
    // The type has to match and nothing is converted: a bool is also kept in i, yet asking for it
    // as an int gives the fallback.
    return it != values_.end() && it->second.type == Type::Int ? it->second.i : fallback;
}

bool Settings::getBool(const std::string& key, bool fallback) const
{
    const auto it = values_.find(key);
    return it != values_.end() && it->second.type == Type::Bool ? it->second.i != 0 : fallback;
}

float Settings::getFloat(const std::string& key, float fallback) const
{
    const auto it = values_.find(key);
    return it != values_.end() && it->second.type == Type::Float ? it->second.f : fallback;
}

void Settings::setInt(const std::string& key, int value)
{
    // An invalid key is ignored without a message. A valid one replaces the old value and its
    // type, in memory only until flush().
    if (validKey(key))
        values_[key] = Value{Type::Int, value, 0.0f};
}

void Settings::setBool(const std::string& key, bool value)
{
    if (validKey(key))
        values_[key] = Value{Type::Bool, value ? 1 : 0, 0.0f};
}

void Settings::setFloat(const std::string& key, float value)
{
    if (validKey(key))
        values_[key] = Value{Type::Float, 0, value};
}

void Settings::report(const std::string& message) const
{
    if (reporter_)
        reporter_(message);
    else
        std::fprintf(stderr, "%s\n", message.c_str());
}

bool Settings::fail(const std::string& why)
{
    ++failedFlushes_;
    lastError_ = why;
    // A failure that repeats with the same text is counted each time but reported once.
    // succeeded() clears reported_, so the same failure is told again if it returns after a good
    // save.
    if (why != reported_) {
        report(why + "; trying again at the next save");
        reported_ = why;
    }
    return false;
}

bool Settings::succeeded()
{
    lastError_.clear();
    reported_.clear();
    return true;
}

void Settings::takeOutcome(const std::optional<std::string>& failure)
{
    // Three cases: no value means there is no outcome to take and nothing changes, an empty string
    // means the write succeeded, and any other text is the reason it failed.
    if (failure)
        failure->empty() ? succeeded() : fail(*failure);
}

bool Settings::flush()
{
    if (file_.empty())
        return true;
    if (locked_) {
        // Counted as failed but not reported again, since lock() has already told the reason.
        ++failedFlushes_;
        return false;
    }
    if (!writer_) {
        const std::string failure = writeStore(file_, serialize(), beforeRename_);
        return failure.empty() ? succeeded() : fail(failure);
    }
    // With a writer, the result speaks of writes already finished, not of the one posted here;
    // finishWriting() waits for that one.
    takeOutcome(writer_->takeOutcome());
    // The job carries its own copies of the name, the text and the hook, so it reads no member of
    // this object while the caller goes on changing values.
    writer_->post([file = file_, text = serialize(), hook = beforeRename_] { return writeStore(file, text, hook); });
    return lastError_.empty();
}

void Settings::writeOnThread(bool on)
{
    if (on == (writer_ != nullptr))
        return;
    if (on) {
        writer_ = std::make_unique<BackgroundWriter>();
        return;
    }
    // The last outcome has to be taken before the writer is destroyed, or a failure in it would go
    // unreported.
    finishWriting();
    writer_.reset();
}

bool Settings::finishWriting()
{
    if (writer_)
        takeOutcome(writer_->finish());
    // Without a writer this waits for nothing and repeats how the last save went.
    return !locked_ && lastError_.empty();
}

} // namespace engine
