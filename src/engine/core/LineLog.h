// LineLog: a text file written one line at a time, each line flushed as it is written so that the
// file is whole up to the last line even after a crash. A line that could not be written (a full
// disk) is remembered, and close() tells it.
#pragma once

#include <cstdio>
#include <string>

namespace engine {

class LineLog {
public:
    LineLog() = default;
    ~LineLog();
    LineLog(const LineLog&) = delete;
    LineLog& operator=(const LineLog&) = delete;

    bool open(const std::string& path);   // created or emptied; false when it cannot be
    bool isOpen() const { return file_ != nullptr; }
    void write(const std::string& line);  // the line and its newline; nothing when not open
    // Closes the file; false, with "cannot write <path>: <reason>" in error, when a line or the
    // close failed. True when nothing was open.
    bool close(std::string& error);

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    int failure_ = 0;   // errno of the first failed write
};

} // namespace engine
