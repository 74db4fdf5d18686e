// OptionTable: every command-line option of the hosts, written once. The hosts' parser, --help,
// the web page's options and the check of a record's "# option" lines all read it.
#pragma once

#include <string>
#include <vector>

namespace hosts {

struct HostOptions;

enum class OptionRole {
    Game,     // shapes the game (seed, date, language, level, difficulty): a record may carry it
    Input,    // gives the run its input (script, bot, tour, bench, replay)
    Output,   // names a file or folder the run writes
    Path,     // names a file or folder the run reads
    Host,     // how the host runs (window or not, drawing, size, sound, length)
};

// Which hosts take an option.
enum OptionHosts : unsigned { kNativeHosts = 1, kWebHost = 2, kEveryHost = kNativeHosts | kWebHost };

struct OptionSpec {
    const char* name;     // "--seed"
    const char* alias;    // a short form, or nullptr
    const char* values;   // the value words as --help shows them ("N FILE"); nullptr for a switch
    OptionRole role;
    unsigned hosts;
    // Stores the values into the options; false for a value it refuses. nullptr: the option is
    // taken out of the command line before the hosts' parser runs (by the game or the replay).
    bool (*take)(HostOptions& options, const std::vector<std::string>& values);
    const char* needs;    // what a missing or refused value should be, as "--seed needs <needs>"
    const char* help;     // --help's text, '\n' between its lines

    int valueCount() const;
};

const std::vector<OptionSpec>& optionTable();
// The option named word (by name or alias) that host takes; nullptr when none.
const OptionSpec* findOption(const std::string& word, unsigned host = kNativeHosts);

// Reads argv's options that host takes into options; false with a one-line reason for an unknown
// option, a missing value or a refused one.
bool parseOptions(unsigned host, int argc, const char* const* argv, HostOptions& options, std::string& error);

// --help's lines for the options host takes, one option a paragraph.
std::string optionsHelp(unsigned host);

// One "# option" line of a record as words: only a game-shaping option and its values; false with
// a reason for an option that writes, reads or runs anything, an unknown one or a bad value.
bool checkRecordOption(const std::vector<std::string>& words, std::string& why);

// The names of the options of these roles, as "a, b and c".
std::string optionNames(OptionRole role);

} // namespace hosts
