/*
 * Checks that --date takes only real calendar days in the exact form YYYY-MM-DD, names the option
 * and the value when it refuses, and stores year, month and day.
 */
#include "hosts/common/HostOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool parse(std::vector<const char*> args, hosts::HostOptions& options, std::string& error)
{
    // The program name takes argv[0], so the options under test begin at index 1 as in a real
    // start.
    args.insert(args.begin(), "sniper");
    return options.parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(HostOptionsDate, OnlyDaysThatExistWrittenAsYYYYMMDD)
{
    struct Case {
        const char* text;
        bool ok;
    };
    // 2000 is a leap year and 1900 is not, since a century must divide by 400.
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
        // The quotes keep an empty value or a stray space visible in the message.
        EXPECT_NE(error.find(std::string("'") + c.text + "'"), std::string::npos) << error;
    }
    hosts::HostOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--date", "2024-02-29"}, options, error));
    EXPECT_EQ(options.date.year, 2024);
    EXPECT_EQ(options.date.month, 2);
    EXPECT_EQ(options.date.day, 29);
}

} // namespace
