/*
 * Checks how command-line words become typed run options, and how a wrong word is refused with a
 * message a person can act on. Most tests are tables: each row goes through the parser with fresh
 * options, and its message is searched for a fragment, so wording around the fragment may change.
 * The last test takes the separate, stricter check for options carried inside a record, which
 * accepts a short list of options and reuses the same value faults.
 */
#include "hosts/common/HostOptions.h"
#include "hosts/common/OptionTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts a program name in front, since the parser expects a full argument list as main gets it. The
// words are taken by value, so the insertion leaves the caller's table row as it was.
bool parse(std::vector<const char*> args, hosts::HostOptions& options, std::string& error)
{
    args.insert(args.begin(), "sniper");
    return options.parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(HostOptionsDate, OnlyDaysThatExistWrittenAsYYYYMMDD)
{
    struct Case {
        const char* text;
        bool ok;
    };
    // The leap year rule is tried on both kinds of century: 2000 divides by 400 and has a February
    // 29, 1900 does not. The later rows are about form: a sign, a space, a missing zero or a
    // trailing letter is refused even where the day itself exists.
    const Case cases[] = {
        {"2026-12-24", true},  {"2024-02-29", true},  {"2000-02-29", true},  {"2026-01-31", true},
        {"2026-02-31", false}, {"2025-02-29", false}, {"1900-02-29", false}, {"2026-04-31", false},
        {"2026-00-10", false}, {"2026-13-01", false}, {"2026-01-00", false}, {"2026-1-1", false},
        {"2026-01-1", false},  {"+2026-01-01", false}, {" 2026-01-01", false}, {"2026-01-01x", false},
        {"2026-01-01 ", false}, {"20260101", false},  {"", false},
    };
    for (const Case& c : cases) {
        hosts::HostOptions options;
        std::string error;
        EXPECT_EQ(parse({"--date", c.text}, options, error), c.ok) << c.text;
        if (c.ok)
            continue;
        EXPECT_NE(error.find("--date"), std::string::npos) << error;
        EXPECT_NE(error.find(std::string("'") + c.text + "'"), std::string::npos) << error;
    }
    // Acceptance alone would not show that the parts land in the right fields, so one leap day is
    // read back.
    hosts::HostOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--date", "2024-02-29"}, options, error));
    EXPECT_EQ(options.date.year, 2024);
    EXPECT_EQ(options.date.month, 2);
    EXPECT_EQ(options.date.day, 29);
}

// Each option's fault names the option and what it needs; a refused value is quoted back.
TEST(HostOptions, AFaultNamesTheOptionAndWhatItNeeds)
{
    struct Case {
        std::vector<const char*> args;
        const char* says;
    };
    // Rows with a value missing and rows with a bad value differ in the ending: only the latter
    // quote what was given. An escape byte in the value comes back as the visible text \x1b, so
    // the message cannot steer the terminal. In the last row each option is good by itself and
    // only the pair is at fault, as frame 6 never comes in a run of 5.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a number of frames, 0 or more"},
        {{"--frames", "-1"}, "--frames needs a number of frames, 0 or more, not '-1'"},
        {{"--seed", "7x"}, "--seed needs a whole number, not '7x'"},
        {{"--lang", ""}, "--lang needs a language tag"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--size", "0x480"}, "--size needs WIDTHxHEIGHT, such as 1280x720, not '0x480'"},
        {{"--screenshot-at", "3"}, "--screenshot-at needs a frame number (from 1) and a file"},
        {{"--screenshot-at", "0", "a.png"}, "--screenshot-at needs a frame number (from 1) and a file"},
        {{"--audio", "loud"}, "--audio needs sdl, recorder or silent, not 'loud'"},
        {{"--autoplay-levels", "0"}, "--autoplay-levels needs a number of level results, 1 or more"},
        {{"--script"}, "--script needs a file of input"},
        {{"--test"}, "unknown option --test"},
        {{"--seed", "\x1b[2J"}, "--seed needs a whole number, not '\\x1b[2J'"},
        {{"--frames", "5", "--screenshot-at", "6", "a.png"}, "--screenshot-at 6 lies beyond --frames 5"},
    };
    for (const Case& c : cases) {
        hosts::HostOptions options;
        std::string error;
        EXPECT_FALSE(parse(c.args, options, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(HostOptions, ValuesLandInTheirFieldsAndHelpListsThem)
{
    hosts::HostOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--frames", "9", "--seed", "-3", "--size", "640x360", "--screenshot-at", "4",
                       "a.png", "--screenshot-at", "5", "b.png", "--audio", "silent", "--autoplay-levels", "2",
                       "--replay-over", "-h"},
                      options, error))
        << error;
    // The autoplay flag is set although no --autoplay is among the words: other options given here
    // imply it.
    EXPECT_TRUE(options.headless && options.help && options.replayOver && options.autoplay);
    EXPECT_EQ(options.frames, 9);
    EXPECT_TRUE(options.hasSeed && options.seed == -3);
    // Packs both sizes into one number, 6400360, so a single comparison covers them; swapped sides
    // would give 3600640.
    EXPECT_EQ(options.width * 10000 + options.height, 640 * 10000 + 360);
    // A repeated --screenshot-at adds to the list in the order given and does not replace the
    // earlier one.
    EXPECT_EQ(options.screenshotsAt, (std::vector<std::pair<long, std::string>> {{4, "a.png"}, {5, "b.png"}}));
    EXPECT_EQ(options.audio, "silent");
    EXPECT_EQ(options.autoplayLevels, 2);

    const std::string help = hosts::HostOptions::usage("sniper");
    // The spaces are part of the check: they hold the column in which the descriptions start.
    for (const char* line : {"  --screenshot-at N FILE  write frame N as PNG", "  --level N             start in level N",
                             "  --replay-over         with --replay"})
        EXPECT_NE(help.find(line), std::string::npos) << line;
    EXPECT_EQ(help.find("--test"), std::string::npos) << "the web page's option is not the window's";
}

// The record may carry only what shapes the game, one option and its value a line.
TEST(RecordOptions, OnlyGameShapingOptionsWithGoodValues)
{
    struct Case {
        std::vector<std::string> words;
        const char* says;   // nullptr: allowed
    };
    // Three kinds of refusal are kept apart: a real option that a record may not carry, a word
    // that is no option at all, and a wrong number of words. A value that itself looks like an
    // option, as in --lang --record, is refused too, so one option cannot slip in as the value of
    // another.
    const Case cases[] = {
        {{"--seed", "7"}, nullptr},
        {{"--date", "2026-12-24"}, nullptr},
        {{"--lang", "zh-CN"}, nullptr},
        {{"--level", "3"}, nullptr},
        {{"--difficulty", "2"}, nullptr},
        {{"--record", "/tmp/x"}, "'--record' is not an option a record may carry"},
        {{"--screenshot", "x.png"}, "not an option a record may carry"},
        {{"--data-dir", "/tmp"}, "not an option a record may carry"},
        {{"--res", "/tmp"}, "not an option a record may carry"},
        {{"--script", "a"}, "not an option a record may carry"},
        {{"--replay", "a"}, "not an option a record may carry"},
        {{"--headless"}, "not an option a record may carry"},
        {{"--sped", "1"}, "'--sped' is not an option"},
        {{}, "an empty option"},
        {{"--seed", "7", "--record", "x"}, "one option and its value"},
        {{"--seed"}, "one option and its value"},
        {{"--seed", "x"}, "--seed needs a whole number, not 'x'"},
        {{"--lang", "--record"}, "--lang needs a language tag such as en or zh-CN, not '--record'"},
        {{"--date", "2026-02-31"}, "not '2026-02-31'"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(hosts::checkRecordOption(c.words, why), c.says == nullptr) << why;
        if (c.says) {
            EXPECT_NE(why.find(c.says), std::string::npos) << why;
            // Only refusals of a real option have to list the permitted ones; the other faults
            // have their own text.
            if (why.find("may carry") != std::string::npos) {
                EXPECT_NE(why.find("(only --seed, --date, --lang, --level and --difficulty)"), std::string::npos) << why;
            }
        }
    }
}

} // namespace
