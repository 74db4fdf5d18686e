// RunCommand: runs a program through the shell for tests of whole executables, its standard input
// from /dev/null and its output kept in a scratch folder.
#pragma once

#include "support/TempDir.h"

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace game_test {

struct CommandResult {
    int status = -1;      // the exit status, -1 when the program did not exit by itself
    std::string out, err;
};

// text as one shell word.
inline std::string shellQuoted(const std::string& text)
{
    std::string q = "'";
    for (const char c : text)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs command (already quoted where it needs to be) with args, each quoted, and collects what it
// wrote into dir's "out.txt" and "err.txt".
inline CommandResult runCommand(const TempDir& dir, std::string command, const std::vector<std::string>& args)
{
    for (const std::string& a : args)
        command += " " + shellQuoted(a);
    command += " </dev/null >" + shellQuoted(dir.file("out.txt")) + " 2>" + shellQuoted(dir.file("err.txt"));
    CommandResult r;
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readText(dir.file("out.txt"));
    r.err = readText(dir.file("err.txt"));
    return r;
}

} // namespace game_test
