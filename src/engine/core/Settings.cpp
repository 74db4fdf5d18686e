#include "engine/core/Settings.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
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
constexpr TypeName kTypeNames[] = {
    {Settings::Type::Int, "int"},
    {Settings::Type::Bool, "bool"},
    {Settings::Type::Float, "float"},
};
constexpr std::string_view kTrue = "true";
constexpr std::string_view kFalse = "false";
constexpr const char* kDamagedSuffix = ".damaged";
constexpr const char* kTemporarySuffix = ".tmp";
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
    return result.ec == std::errc() && result.ptr == end;
}

std::string formatFloat(float value)
{
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, kFloatDigits);
    return std::string(buffer, result.ptr);
}

std::vector<std::string_view> splitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ')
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
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string& file)
{
    const auto slash = file.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : file.substr(0, slash);
}

// The temporary file of one flush: closed and removed unless it was renamed into place, also
// when the before-rename hook throws.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path) : path_(std::move(path))
    {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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

} // namespace

Settings& Settings::shared()
{
    static Settings settings;
    return settings;
}

bool Settings::validKey(const std::string& key)
{
    if (key.empty())
        return false;
    for (const char c : key)
        if (isSpace(c) || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

void Settings::open(const std::string& file)
{
    file_ = file;
    values_.clear();
    if (file_.empty())
        return;
    std::FILE* in = std::fopen(file_.c_str(), "rb");
    if (!in) {
        // An absent file is an empty store; one that exists but cannot be read is moved aside.
        if (errno != ENOENT)
            moveAside();
        return;
    }
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        text.append(buffer, n);
    const bool readError = std::ferror(in) != 0;
    std::fclose(in);
    std::map<std::string, Value> values;
    if (readError || !parse(text, values)) {
        moveAside();
        return;
    }
    values_ = std::move(values);
}

// One entry a line, "<type> <key> <value>", each line ending in a newline: a last line without
// one is a file cut short. Empty lines are allowed; anything else unreadable spoils the file.
bool Settings::parse(const std::string& text, std::map<std::string, Value>& out)
{
    if (!text.empty() && text.back() != '\n')
        return false;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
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
        out[key] = value;
    }
    return true;
}

void Settings::moveAside()
{
    const std::string target = file_ + kDamagedSuffix;
    ::rename(file_.c_str(), target.c_str());
}

std::string Settings::serialize() const
{
    std::string text;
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

int Settings::getInt(const std::string& key, int fallback) const
{
    const auto it = values_.find(key);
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

bool Settings::flush()
{
    if (file_.empty())
        return true;
    TemporaryFile temporary(file_ + kTemporarySuffix);
    if (temporary.fd() < 0 || !writeAll(temporary.fd(), serialize()) || ::fsync(temporary.fd()) != 0 ||
        !temporary.close())
        return false;
    if (beforeRename_)
        beforeRename_();
    if (!temporary.renameTo(file_))
        return false;
    // Make the rename itself durable. The new file is in place whatever this reports.
    const int folder = ::open(folderOf(file_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

} // namespace engine
