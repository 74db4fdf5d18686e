/*
 * Writes a text log through one stdio stream that the object owns. The errno of the first failure
 * outlasts later successful writes until close() reports it, and open() clears it for the next
 * file.
 */
#include "engine/core/LineLog.h"

#include <cerrno>
#include <cstring>

namespace engine {

LineLog::~LineLog()
{
    if (file_)
        std::fclose(file_);
}

bool LineLog::open(const std::string& path)
{
    if (file_)
        std::fclose(file_);
    path_ = path;
    failure_ = 0;
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void LineLog::write(const std::string& line)
{
    if (!file_)
        return;
    // Cleared first because a failing stdio call need not set errno; EIO then stands in, so
    // failure_ is nonzero after any failed write.
    errno = 0;
    const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                         std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
    if (!written && failure_ == 0)
        failure_ = errno != 0 ? errno : EIO;
}

bool LineLog::close(std::string& error)
{
    if (!file_)
        return true;
    errno = 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed && failure_ == 0)
        failure_ = errno != 0 ? errno : EIO;
    if (failure_ == 0)
        return true;
    error = "cannot write " + path_ + ": " + std::strerror(failure_);
    return false;
}

} // namespace engine
