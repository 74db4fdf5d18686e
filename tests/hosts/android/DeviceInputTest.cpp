#include "hosts/android/DeviceInput.h"

#include <gtest/gtest.h>

namespace {

TEST(TiltTest, SensorReadingsTurnWithTheDisplay)
{
    const float g = 9.80665f;
    struct Case {
        float ax, ay, az;
        int rotation;
        float x, y, z;
    };
    // The sensor reads +g on an axis that points up. On a landscape display of rotation 1 the
    // device's top is on the left: the screen's right edge is the device's bottom and its top
    // edge the device's right side.
    const Case cases[] = {
        {0, 0, g, 0, 0, 0, -1},
        {-g, 0, 0, 0, 1, 0, 0},     // portrait: right edge down
        {0, -g, 0, 0, 0, 1, 0},     // portrait: top edge down
        {0, g, 0, 1, 1, 0, 0},      // landscape: right edge down, so the device's top points up
        {-g, 0, 0, 1, 0, 1, 0},     // landscape: top edge down
        {0, -g, 0, 3, 1, 0, 0},     // the other landscape: right edge (the device's top) down
        {g, 0, 0, 2, 1, 0, 0},      // upside down: right edge (the device's left) down
    };
    for (const Case& c : cases) {
        const hosts::Tilt t = hosts::tiltFromSensor(c.ax, c.ay, c.az, c.rotation);
        EXPECT_NEAR(t.x, c.x, 1e-6) << c.rotation;
        EXPECT_NEAR(t.y, c.y, 1e-6) << c.rotation;
        EXPECT_NEAR(t.z, c.z, 1e-6) << c.rotation;
    }
}

TEST(JavaStringTest, Utf8BecomesValidUtf16)
{
    using hosts::utf16FromUtf8;
    EXPECT_EQ(utf16FromUtf8("Tip"), u"Tip");
    EXPECT_EQ(utf16FromUtf8("\xe4\xb8\xad\xe6\x96\x87"), u"\u4e2d\u6587");
    EXPECT_EQ(utf16FromUtf8("\xf0\x9f\x98\x80"), std::u16string({0xD83D, 0xDE00}));
    EXPECT_EQ(utf16FromUtf8(std::string("a\0b", 3)), std::u16string({u'a', 0, u'b'}));
    // Malformed input: stray continuation, overlong, surrogate, past U+10FFFF, cut short.
    EXPECT_EQ(utf16FromUtf8("\x80"), u"\ufffd");
    EXPECT_EQ(utf16FromUtf8("\xc0\xaf"), u"\ufffd\ufffd");
    EXPECT_EQ(utf16FromUtf8("\xe0\x80\xaf"), u"\ufffd");
    EXPECT_EQ(utf16FromUtf8("\xed\xa0\x80"), u"\ufffd");
    EXPECT_EQ(utf16FromUtf8("\xf4\x90\x80\x80"), u"\ufffd");
    EXPECT_EQ(utf16FromUtf8("ab\xe4\xb8"), u"ab\ufffd");
    EXPECT_EQ(utf16FromUtf8("\xff!"), u"\ufffd!");
}

TEST(JavaStringTest, Utf16FromTheVmBecomesUtf8)
{
    using hosts::utf8FromUtf16;
    EXPECT_EQ(utf8FromUtf16(u"zh-CN"), "zh-CN");
    EXPECT_EQ(utf8FromUtf16(u"/data/\u4e2d"), "/data/\xe4\xb8\xad");
    EXPECT_EQ(utf8FromUtf16(std::u16string({0xD83D, 0xDE00})), "\xf0\x9f\x98\x80");
    EXPECT_EQ(utf8FromUtf16(std::u16string({u'a', 0xD83D})), "a\xef\xbf\xbd");
    EXPECT_EQ(utf8FromUtf16(std::u16string({0xDE00, u'b'})), "\xef\xbf\xbd" "b");
}

} // namespace
