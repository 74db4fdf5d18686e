// The web host's pieces that need no page, compiled to WebAssembly and run under node: the number
// conversions the web build supplies to the engine (its C++ library has none for floats), the
// settings store through them, the orientation reading as tilt, and the page's options.
#include "hosts/web/DeviceTilt.h"
#include "hosts/web/WebOptions.h"

#include "engine/core/Settings.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Nine significant digits are enough to tell a 32-bit float from its neighbours, so the comparison
// after the round trip is exact equality, with no tolerance.
TEST(WebCharconv, FloatsWrittenWithNineDigitsReadBackExactly)
{
    // The list covers both zeros, the largest float, the smallest normal one and the smallest
    // subnormal. 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already
    // rounded to 16777216 before it is written.
    const std::vector<float> values {0.0f, -0.0f, 0.1f, 1.0f / 3, -2.5e-7f, 123456.789f, FLT_MAX, FLT_MIN,
                                     FLT_TRUE_MIN, 16777217.0f, -1e30f};
    for (const float value : values) {
        char text[48];
        // to_chars adds no terminating NUL, so the text ends at written.ptr and the messages below
        // build their strings from that range.
        const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 9);
        ASSERT_EQ(written.ec, std::errc()) << value;
        // 7 is not among the values, so a read that reports success without storing a result fails
        // the comparison.
        float back = 7;
        const auto read = std::from_chars(text, written.ptr, back);
        ASSERT_EQ(read.ec, std::errc()) << std::string(text, written.ptr);
        EXPECT_EQ(read.ptr, written.ptr);
        EXPECT_EQ(back, value) << std::string(text, written.ptr);
        // -0.0f == 0.0f holds, so only the sign bit shows whether the minus sign survived.
        EXPECT_EQ(std::signbit(back), std::signbit(value)) << std::string(text, written.ptr);
    }
}

// On an error from_chars leaves its output alone, so the refused rows expect the 7 that value
// starts with.
TEST(WebCharconv, ReadsWhatTheStandardFormReadsAndRefusesTheRest)
{
    struct Case {
        const char* text;
        std::errc error;
        // Zero when no number is recognised. A number that is well formed but out of range is
        // still consumed whole, so "1e60" gives 4.
        std::size_t used;   // characters taken
        float value;
    };
    const std::vector<Case> cases {
        {"1.5", std::errc(), 3, 1.5f},
        {"-0.25x", std::errc(), 5, -0.25f},       // stops where the number does
        {"1e3", std::errc(), 3, 1000.0f},
        {"+1", std::errc::invalid_argument, 0, 7},
        {" 1", std::errc::invalid_argument, 0, 7},
        {"0x10", std::errc(), 1, 0.0f},           // no hexadecimal: the 0, then it stops
        {"abc", std::errc::invalid_argument, 0, 7},
        {"", std::errc::invalid_argument, 0, 7},
        {"1e60", std::errc::result_out_of_range, 4, 7},
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        float value = 7;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(result.ec, c.error) << '"' << text << '"';
        EXPECT_EQ(static_cast<std::size_t>(result.ptr - text.data()), c.used) << '"' << text << '"';
        EXPECT_EQ(value, c.value) << '"' << text << '"';
    }
}

// The text is 203 characters long and its last digit is the only one that sets it apart from 1.
// Cutting it short would quietly give a plausible 1.0, so an error is expected with value
// untouched; which error is left open.
TEST(WebCharconv, ANumberTooLongForTheBufferIsRefusedNotCut)
{
    const std::string text = "1." + std::string(200, '0') + "1";
    float value = 7;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_NE(result.ec, std::errc());
    EXPECT_EQ(value, 7);
}

TEST(WebSettings, FloatsSurviveAFlushAndAReopen)
{
    const std::string file = "/tmp/web-settings.txt";
    // A file left by an earlier run could otherwise supply the expected values.
    std::remove(file.c_str());
    engine::Settings& store = engine::Settings::shared();
    store.open(file);
    store.setFloat("sway", 0.1f);
    store.setFloat("tiny", FLT_TRUE_MIN);
    store.setFloat("negative", -1234.5678f);
    store.setInt("GameMoney", 40100);
    ASSERT_TRUE(store.flush()) << store.lastError();
    // Emptying the store before reopening makes the values below come from the file, not from
    // memory. The default of -1 differs from all four stored values, so a lost key shows up.
    store.clear();
    store.open(file);
    EXPECT_EQ(store.getFloat("sway", -1), 0.1f);
    EXPECT_EQ(store.getFloat("tiny", -1), FLT_TRUE_MIN);
    EXPECT_EQ(store.getFloat("negative", -1), -1234.5678f);
    EXPECT_EQ(store.getInt("GameMoney", -1), 40100);
    store.open("");
}

// The result is in units of g, with x to the screen's right, y to its top and z out towards the
// viewer. A gamma of 30 gives x = sin 30 = 0.5 and z = -cos 30 = -0.866. At screen angle 90 the
// device's (x, y) becomes (-y, x), so that 0.5 moves to y.
TEST(DeviceTilt, OrientationAnglesGiveGravityInTheScreensFrame)
{
    struct Case {
        const char* pose;
        double beta, gamma, angle;
        float x, y, z;
    };
    const std::vector<Case> cases {
        {"flat, face up", 0, 0, 0, 0, 0, -1},
        {"upright in portrait", 90, 0, 0, 0, -1, 0},
        {"portrait, right edge down", 0, 30, 0, 0.5f, 0, -0.8660254f},
        {"portrait, top edge down", -30, 0, 0, 0, 0.5f, -0.8660254f},
        // Turned a quarter left (90) the device's top is at the screen's left and its right edge at
        // the screen's top; turned right (270) its top is at the screen's right.
        {"landscape 90, device's right edge down", 0, 30, 90, 0, 0.5f, -0.8660254f},
        {"landscape 90, device's top edge down", -30, 0, 90, -0.5f, 0, -0.8660254f},
        {"landscape 270, device's top edge down", -30, 0, 270, 0.5f, 0, -0.8660254f},
        {"upside down portrait, right edge down", 0, 30, 180, -0.5f, 0, -0.8660254f},
    };
    for (const Case& c : cases) {
        const std::array<float, 3> g = hosts::tiltFromOrientation(c.beta, c.gamma, c.angle);
        EXPECT_NEAR(g[0], c.x, 1e-5) << c.pose;
        EXPECT_NEAR(g[1], c.y, 1e-5) << c.pose;
        EXPECT_NEAR(g[2], c.z, 1e-5) << c.pose;
        EXPECT_NEAR(g[0] * g[0] + g[1] * g[1] + g[2] * g[2], 1, 1e-5) << c.pose << ": gravity keeps 1 g";
    }
}

TEST(WebOptions, TheAddressOptionsAndTheirFaults)
{
    struct Case {
        std::vector<const char*> args;
        bool ok;
        // Text the message must contain, here the offending option's name. An empty string is
        // found in every message, so the accepted rows put no condition on error.
        const char* errorHas;
    };
    // The refused rows are a number with trailing characters, an empty value, a well-formed date
    // that is not in the calendar, an option with no value after it, and an option this parser
    // does not take.
    const std::vector<Case> cases {
        {{"--seed", "7", "--date", "2026-05-01", "--lang", "en", "--test"}, true, ""},
        {{}, true, ""},
        {{"--seed", "7x"}, false, "--seed"},
        {{"--seed", ""}, false, "--seed"},
        {{"--date", "2026-02-31"}, false, "--date"},
        {{"--seed"}, false, "--seed"},
        {{"--frames", "3"}, false, "--frames"},
    };
    for (const Case& c : cases) {
        // The first element stands for the program name, as in main, so the options start at index
        // 1.
        std::vector<const char*> argv {"sniper"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        hosts::WebOptions options;
        std::string error;
        EXPECT_EQ(hosts::parseWebOptions(static_cast<int>(argv.size()), argv.data(), options, error), c.ok) << error;
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
    }
    hosts::WebOptions options;
    // "-3" begins with a dash but must be taken as the seed's value, not as another option. The
    // count of 8 passed below includes the program name and has to follow changes to this array.
    const char* argv[] = {"sniper", "--seed", "-3", "--date", "2026-05-01", "--lang", "zh-CN", "--test"};
    std::string error;
    ASSERT_TRUE(hosts::parseWebOptions(8, argv, options, error));
    EXPECT_TRUE(options.hasSeed && options.seed == -3);
    EXPECT_TRUE(options.hasDate && options.date == (engine::Date {2026, 5, 1}));
    EXPECT_EQ(options.language, "zh-CN");
    EXPECT_TRUE(options.test);
}

} // namespace
