/*
 * Turns a command line into HostOptions from one table, kOptions, whose rows carry an option's
 * name, value words, role, hosts and setter. parseOptions looks a word up with findOption, takes
 * as many values as the row's valueCount says and hands them to the setter through takeValues,
 * which also words the refusal. The help text, the lists of names and the check of a recorded
 * option read the same rows. The table is built during start-up, so static initialisers in other
 * files must not call in here.
 */
#include "hosts/common/OptionTable.h"

#include "hosts/common/HostOptions.h"
#include "hosts/common/Printable.h"
#include "hosts/common/Skill.h"

#include <cerrno>
#include <cstdlib>

namespace hosts {

namespace {

using Values = std::vector<std::string>;

// Succeeds only when strtol consumes the whole text, so "12x" fails. A sign passes, which leaves
// range checks to the callers; out is untouched on failure.
bool parseLong(const std::string& text, long& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtol reports overflow through errno and never clears it, so an old error would refuse a
    // good number.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0')
        return false;
    out = value;
    return true;
}

// Splits at the first 'x': "1280x768" gives 1280 and 768, while "1x2x3" leaves "2x3", which
// parseLong refuses. The upper limit also keeps the casts to int from overflowing; w and h change
// only on success.
bool parseSize(const std::string& text, int& w, int& h)
{
    constexpr long kLargest = 16384;
    const auto x = text.find('x');
    long a = 0, b = 0;
    if (x == std::string::npos || !parseLong(text.substr(0, x), a) || !parseLong(text.substr(x + 1), b))
        return false;
    if (a < 1 || b < 1 || a > kLargest || b > kLargest)
        return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// With the member as a template argument, a use such as setFlag<&HostOptions::noGl> is a plain
// function that fits the pointer OptionSpec::take.
template <bool HostOptions::*Field>
bool setFlag(HostOptions& options, const Values&)
{
    options.*Field = true;
    return true;
}

// Takes any text, even an empty one. Setters index their values without a size check, so a row's
// value words must match what its setter reads.
template <std::string HostOptions::*Field>
bool setText(HostOptions& options, const Values& values)
{
    options.*Field = values[0];
    return true;
}

// The field is written before the check, so a refused value is already stored when this returns
// false.
template <std::string HostOptions::*Field>
bool setNonEmpty(HostOptions& options, const Values& values)
{
    options.*Field = values[0];
    return !values[0].empty();
}

bool setFrames(HostOptions& o, const Values& v)
{
    return parseLong(v[0], o.frames) && o.frames >= 0;
}

// hasSeed tells a given seed from the default, so a seed of 0 still counts as given.
bool setSeed(HostOptions& o, const Values& v)
{
    o.hasSeed = parseLong(v[0], o.seed);
    return o.hasSeed;
}

bool setDate(HostOptions& o, const Values& v)
{
    o.hasDate = engine::Platform::parseDate(v[0], o.date);
    return o.hasDate;
}

bool setSize(HostOptions& o, const Values& v)
{
    return parseSize(v[0], o.width, o.height);
}

// Appends, so the option can be repeated and the entries keep command-line order. A refused frame
// adds nothing.
bool addScreenshotAt(HostOptions& o, const Values& v)
{
    long frame = 0;
    if (!parseLong(v[0], frame) || frame < 1)
        return false;
    o.screenshotsAt.emplace_back(frame, v[1]);
    return true;
}

// Asking for a number of levels switches the bot on, so --autoplay need not be given as well;
// setAutoplaySkill does the same.
bool setAutoplayLevels(HostOptions& o, const Values& v)
{
    o.autoplay = true;
    return parseLong(v[0], o.autoplayLevels) && o.autoplayLevels >= 1;
}

bool setAutoplaySkill(HostOptions& o, const Values& v)
{
    o.autoplay = true;
    o.autoplaySkill = v[0];
    return findSkill(v[0]) != nullptr;
}

bool setAudio(HostOptions& o, const Values& v)
{
    o.audio = v[0];
    return o.audio == "sdl" || o.audio == "recorder" || o.audio == "silent";
}

using R = OptionRole;
constexpr unsigned kNative = kNativeHosts;

// Row order is the order of --help and of optionNames. findOption returns the first match, so
// names and aliases must not repeat among rows that share a host.
const std::vector<OptionSpec> kOptions = {
    {"--headless", nullptr, nullptr, R::Host, kNative, setFlag<&HostOptions::headless>, "",
     "run without a window, as fast as possible, on the simulated clock"},
    {"--frames", nullptr, "N", R::Host, kNative, setFrames, "a number of frames, 0 or more",
     "stop after N frames (then exit 0)"},
    {"--seed", nullptr, "N", R::Game, kEveryHost, setSeed, "a whole number",
     "seed of the random generator (default: the time)"},
    {"--date", nullptr, "YYYY-MM-DD", R::Game, kEveryHost, setDate,
     "a calendar date as YYYY-MM-DD (such as 2026-02-28)", "the calendar date the game sees (default: today)"},
    {"--lang", nullptr, "TAG", R::Game, kEveryHost, setNonEmpty<&HostOptions::language>,
     "a language tag such as en or zh-CN", "the device language, such as en or zh-CN (default: the locale)"},
    {"--level", nullptr, "N", R::Game, kNative, nullptr, "a level from 1 to 16",
     "start in level N (1-16), from the state as saved, instead of the main menu"},
    {"--difficulty", nullptr, "D", R::Game, kNative, nullptr, "0 (easy), 1 or 2 (hard)",
     "with --level: play it on difficulty D (0 easy, 1 normal, 2 hard)"},
    {"--data-dir", nullptr, "DIR", R::Path, kNative, setNonEmpty<&HostOptions::dataDir>, "a folder",
     "where the save file lives (default: $XDG_DATA_HOME/sniper or ~/.local/share/sniper)"},
    {"--res", nullptr, "DIR", R::Path, kNative, setNonEmpty<&HostOptions::resDir>, "a folder",
     "the resource pack (default: res/ beside the executable)"},
    {"--script", nullptr, "FILE", R::Input, kNative, setText<&HostOptions::script>, "a file of input",
     "scripted input: \"<frame> down|move|up <id> <x> <y>\", \"<frame> tilt <x> <y> <z>\",\n"
     "\"<frame> background\", \"<frame> foreground\"; design points, y up"},
    {"--record", nullptr, "FILE", R::Output, kNative, setText<&HostOptions::record>, "a file to write",
     "write the input delivered (also the bot's), in the script format, with a\n"
     "header that lets --replay repeat the run"},
    {"--audio-log", nullptr, "FILE", R::Output, kNative, setText<&HostOptions::audioLog>, "a file to write",
     "log every audio call as \"<frame> <call> [<file>] [loop]\""},
    {"--host-log", nullptr, "FILE", R::Output, kNative, setText<&HostOptions::hostLog>, "a file to write",
     "log every host command as \"<frame> <method> [<args>]\""},
    {"--no-gl", nullptr, nullptr, R::Host, kNative, setFlag<&HostOptions::noGl>, "",
     "draw nothing (the null renderer)"},
    {"--size", nullptr, "WxH", R::Host, kNative, setSize, "WIDTHxHEIGHT, such as 1280x720",
     "surface size in pixels (headless default 800x480, window 1280x768)"},
    {"--screenshot", nullptr, "FILE", R::Output, kNative, setText<&HostOptions::screenshot>, "a file to write",
     "write the last frame as PNG"},
    {"--screenshot-at", nullptr, "N FILE", R::Output, kNative, addScreenshotAt,
     "a frame number (from 1) and a file", "write frame N as PNG (repeatable)"},
    {"--audio", nullptr, "sdl|recorder|silent", R::Host, kNative, setAudio, "sdl, recorder or silent",
     "the audio back end (headless default recorder, window sdl)"},
    {"--dump-scene", nullptr, "FILE", R::Output, kNative, setText<&HostOptions::dumpScene>, "a file to write",
     "write the running scene's node tree at the end"},
    {"--autoplay", nullptr, nullptr, R::Input, kNative, setFlag<&HostOptions::autoplay>, "",
     "a player bot plays, by touches and tilt, from whatever screen the game shows"},
    {"--autoplay-levels", nullptr, "N", R::Input, kNative, setAutoplayLevels,
     "a number of level results, 1 or more",
     "with the bot: stop after N level results, one summary line each on standard\n"
     "output; exit status 0 only when every level was won (1 otherwise)"},
    {"--autoplay-skill", nullptr, "S", R::Input, kNative, setAutoplaySkill, "novice, casual, expert or perfect",
     "with the bot: play as a novice, casual, expert or perfect player (default\n"
     "perfect, which never misses); the others play with a person's time and slips"},
    {"--tour", nullptr, "FILE", R::Input, kNative, setNonEmpty<&HostOptions::tour>, "a file of steps",
     "walk through the screens by the steps in FILE, touching pictures by name and\n"
     "taking screenshots into --tour-shots DIR (default .); see tools/screens"},
    {"--tour-shots", nullptr, "DIR", R::Output, kNative, setNonEmpty<&HostOptions::tourShots>, "a folder",
     "where --tour writes its screenshots"},
    {"--replay", nullptr, "FILE", R::Input, kNative, nullptr, "a file written by --record",
     "play a run written by --record again, exactly: its header gives the seed,\n"
     "date, language, start options and the save file it started from, which is\n"
     "written into --data-dir (required) first"},
    {"--replay-over", nullptr, nullptr, R::Host, kNative, setFlag<&HostOptions::replayOver>, "",
     "with --replay into a --data-dir that holds a save: replay over it, keeping the\n"
     "old save as a copy beside it (settings.txt.damaged, as a damaged save's copy)"},
    {"--bench", nullptr, "SCENE", R::Input, kNative, setText<&HostOptions::bench>, "a bench scene",
     "headless: walk the bench scene SCENE (bench/scenes/SCENE.tour beside the\n"
     "executable, or a tour file) and print the CPU time, allocations and draw\n"
     "calls of its steady frames, those after its last touch, and the wall time\n"
     "of every frame; with --autoplay the bot plays instead and SCENE names it"},
    {"--time-first-frame", nullptr, nullptr, R::Host, kNative, setFlag<&HostOptions::timeFirstFrame>, "",
     "print how long after the process started its first frame was shown (drawn\n"
     "to the end, and in the window swapped to the screen)"},
    {"--test", nullptr, nullptr, R::Host, kWebHost, setFlag<&HostOptions::test>, "",
     "the page's test mode: its driver runs the frames"},
    {"--help", "-h", nullptr, R::Host, kNative, setFlag<&HostOptions::help>, "", "this text"},
};

std::string needsMessage(const OptionSpec& option)
{
    return std::string(option.name) + " needs " + option.needs;
}

// Runs option's take on values, with the reason when it refuses them.
bool takeValues(const OptionSpec& option, HostOptions& options, const Values& values, std::string& error)
{
    // --level, --difficulty and --replay have no setter; one that still arrives here gets this
    // message instead of a call through a null pointer.
    if (!option.take) {
        error = std::string(option.name) + " is read before the other options, once";
        return false;
    }
    if (option.take(options, values))
        return true;
    error = needsMessage(option);
    // Quotes the value only when there is just one, as in "--seed needs a whole number, not
    // 'abc'". With two, the setter's false does not tell which was wrong.
    if (option.valueCount() == 1)
        error += ", not '" + printable(values[0]) + "'";
    return false;
}

} // namespace

// Counts the spaces between value words, which must therefore be single: "N FILE" gives 2,
// "sdl|recorder|silent" gives 1.
int OptionSpec::valueCount() const
{
    if (!values)
        return 0;
    int count = 1;
    for (const char* c = values; *c; ++c)
        count += *c == ' ';
    return count;
}

const std::vector<OptionSpec>& optionTable()
{
    return kOptions;
}

// host is a bit mask, so an option of another host is as unknown as a misspelt one: kWebHost finds
// --seed but not --headless.
const OptionSpec* findOption(const std::string& word, unsigned host)
{
    for (const OptionSpec& option : kOptions)
        if ((option.hosts & host) && (word == option.name || (option.alias && word == option.alias)))
            return &option;
    return nullptr;
}

// Applies options from left to right, so a later --seed replaces an earlier one. On an error, what
// was stored before it stays in options.
bool parseOptions(unsigned host, int argc, const char* const* argv, HostOptions& options, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const OptionSpec* option = findOption(word, host);
        if (!option) {
            error = "unknown option " + printable(word);
            return false;
        }
        const int count = option->valueCount();
        // The last value's index must stay below argc: for "app --seed", i and count are both 1,
        // and 2 >= 2 refuses it.
        if (i + count >= argc) {
            error = needsMessage(*option);
            return false;
        }
        const Values values(argv + i + 1, argv + i + 1 + count);
        // Steps over the values, so one that begins with "--" is still taken as a value here.
        i += count;
        if (!takeValues(*option, options, values, error))
            return false;
    }
    return true;
}

std::string optionsHelp(unsigned host)
{
    constexpr std::size_t kTextColumn = 24;
    std::string text;
    for (const OptionSpec& option : kOptions) {
        if (!(option.hosts & host))
            continue;
        std::string head = std::string("  ") + option.name;
        if (option.values)
            head += std::string(" ") + option.values;
        // Pads to column 24 while two spaces or more remain: "  --seed N" has 10 characters and
        // gets 14. "  --screenshot-at N FILE" already has 24, so it gets two spaces and its text
        // starts further right.
        head += head.size() + 2 <= kTextColumn ? std::string(kTextColumn - head.size(), ' ') : "  ";
        text += head;
        for (const char* c = option.help; *c; ++c)
            text += *c == '\n' ? "\n" + std::string(kTextColumn, ' ') : std::string(1, *c);
        text += '\n';
    }
    return text;
}

// expandReplay puts these words into the command line, so the role, the exact word count and the
// values are all checked before they are let in.
bool checkRecordOption(const std::vector<std::string>& words, std::string& why)
{
    const OptionSpec* option = words.empty() ? nullptr : findOption(words[0]);
    if (!option || option->role != OptionRole::Game) {
        why = (words.empty() ? std::string("an empty option") : "'" + printable(words[0]) + "'") +
              " is not an option a record may carry (only " + optionNames(OptionRole::Game) + ")";
        return false;
    }
    if (static_cast<int>(words.size()) != 1 + option->valueCount()) {
        why = "an option line holds one option and its value: " + needsMessage(*option);
        return false;
    }
    const Values values(words.begin() + 1, words.end());
    for (const std::string& value : values)
        if (value.compare(0, 2, "--") == 0) {
            why = needsMessage(*option) + ", not '" + printable(value) + "'";
            return false;
        }
    // The game reads the level options itself, and checks their values when it does.
    HostOptions scratch;
    // The setter runs on a throwaway HostOptions just for its verdict; an option without one
    // passes on the checks above alone.
    return !option->take || takeValues(*option, scratch, values, why);
}

std::string optionNames(OptionRole role)
{
    std::vector<std::string> names;
    for (const OptionSpec& option : kOptions)
        if (option.role == role)
            names.push_back(option.name);
    std::string text;
    // The first name is tested before the last, so a lone name gets no " and ". The Game role
    // gives "--seed, --date, --lang, --level and --difficulty".
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

} // namespace hosts
