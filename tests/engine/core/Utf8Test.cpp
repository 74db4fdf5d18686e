#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint32_t> decodeAll(const std::string& text)
{
    std::vector<uint32_t> out;
    for (std::size_t i = 0; i < text.size();)
        out.push_back(engine::decodeUtf8(text, i));
    return out;
}

TEST(Utf8, DecodesEachLengthAndReplacesWhatIsMalformed)
{
    constexpr uint32_t bad = engine::kReplacementCharacter;
    const struct {
        std::string bytes;
        std::vector<uint32_t> codes;
    } cases[] = {
        {"A9", {'A', '9'}},
        {"\xC3\xA9", {0xE9}},                        // é
        {"\xE7\x8B\x99", {0x72D9}},                  // 狙
        {"\xF0\x9F\x8E\xAF", {0x1F3AF}},             // beyond the basic plane
        {"\xC0\xAF", {bad, bad}},                    // overlong '/': lead refused, then a stray
        {"\xE0\x80\xAF", {bad}},                     // overlong three-byte form
        {"\xED\xA0\x80", {bad}},                     // a surrogate
        {"\xF4\x90\x80\x80", {bad}},                 // past U+10FFFF
        {"\xE7\x8B", {bad}},                         // cut short at the end
        {"\xE7" "A", {bad, 'A'}},                    // cut short by a plain character
        {"\x80", {bad}},                             // a continuation byte alone
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeAll(c.bytes), c.codes) << c.bytes;
}

TEST(Utf8, EncodesWhatItDecodes)
{
    for (uint32_t code : {0x41u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
        std::string text;
        engine::appendUtf8(text, code);
        std::size_t i = 0;
        EXPECT_EQ(engine::decodeUtf8(text, i), code);
        EXPECT_EQ(i, text.size());
    }
    std::string surrogate;
    engine::appendUtf8(surrogate, 0xD800);
    EXPECT_EQ(surrogate, "\xEF\xBF\xBD");
}

} // namespace
