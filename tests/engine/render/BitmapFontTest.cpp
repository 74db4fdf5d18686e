/*
 * Loads bitmap fonts from their text descriptions and checks the metrics, glyphs, kerning and page
 * textures that result, then how damaged text fails. Sound fonts come from the fixture's files;
 * damaged ones are built from short text pieces, written under the fixture's root and loaded by
 * name. A page picture must be in place before its font is loaded, because a missing page makes
 * the whole font fail. Results are also read back from the shared caches and the list of missing
 * files.
 */
#include "engine/core/Files.h"
#include "engine/core/ReleasePool.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/TextureCache.h"

#include "support/ResourceFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using game_test::fixture;

using BitmapFontTest = game_test::ResourceFixture;

// The fixture has Windows line ends, as the font tool writes them.
TEST_F(BitmapFontTest, ReadsGlyphsLineHeightKerningAndPages)
{
    engine::BitmapFont* font = engine::BitmapFont::load("font/digits.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->lineHeight(), 10);
    EXPECT_EQ(font->base(), 8);

    const engine::Glyph* zero = font->glyph('0');
    const engine::Glyph* one = font->glyph('1');
    const engine::Glyph* space = font->glyph(' ');
    ASSERT_TRUE(zero && one && space);
    EXPECT_EQ(zero->rect, engine::Rect(0, 0, 7, 8));
    EXPECT_EQ(zero->xOffset, 0);
    EXPECT_EQ(zero->yOffset, 1);
    EXPECT_EQ(zero->xAdvance, 8);
    EXPECT_EQ(one->rect, engine::Rect(8, 0, 5, 8));
    EXPECT_EQ(one->xOffset, 1);
    EXPECT_EQ(one->xAdvance, 7);
    // A blank character still has a glyph: its rect is empty, but its advance of 4 moves the pen.
    // '2', which the font lacks, gives null instead.
    EXPECT_EQ(space->rect.size, (engine::Size{0, 0}));
    EXPECT_EQ(space->xAdvance, 4);
    EXPECT_EQ(font->glyph('2'), nullptr);

    // The pair is ordered: '0' then '1' tightens the advance from 8 to 7, while '1' then '0' has
    // no entry and gives 0.
    EXPECT_EQ(font->kerning('0', '1'), -1);
    EXPECT_EQ(font->kerning('1', '0'), 0);
    EXPECT_EQ(font->kerning('0', '0'), 0);

    EXPECT_EQ(font->page(0), engine::TextureCache::shared().get("font/digits_0.png"));
    EXPECT_EQ(font->page(1), nullptr);
    EXPECT_EQ(font->page(-1), nullptr);
    EXPECT_TRUE(engine::Files::shared().missing().empty());
}

TEST_F(BitmapFontTest, CacheKeepsEachFontOnce)
{
    auto& fonts = engine::FontCache::shared();
    engine::BitmapFont* font = fonts.get("font/digits.fnt");
    ASSERT_NE(font, nullptr);
    // Draining drops the references waiting in the pool. A count of 1 afterwards means that only
    // the cache still holds the font.
    engine::ReleasePool::shared().drain();
    EXPECT_EQ(fonts.get("font/digits.fnt"), font);
    EXPECT_EQ(font->refCount(), 1);
    EXPECT_EQ(fonts.get("font/none.fnt"), nullptr);
    EXPECT_TRUE(recordedMissing("font/none.fnt"));
}

// Puts a line end after each part, so an empty part leaves a blank line and a caller can append
// kerning lines directly.
std::string fontText(const std::string& common, const std::string& pages, const std::string& chars)
{
    return "info face=\"T\" size=8\n" + common + "\n" + pages + "\nchars count=1\n" + chars + "\n";
}

// The size of 16 by 8 matters to the edge cases below: 14 + 4 = 18 passes the right side and 6 + 4
// = 10 the bottom.
const std::string kCommon = "common lineHeight=10 base=8 scaleW=16 scaleH=8 pages=1";
const std::string kPage = "page id=0 file=\"page.png\"";
const std::string kChar = "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=0";

TEST_F(BitmapFontTest, DamagedFontIsNullAndAMiss)
{
    // Pages are looked for beside the font, here in the root. Without this copy the cases would
    // all fail for want of a picture, whatever their text said.
    std::filesystem::copy_file(fixture("font/digits_0.png"), root.file("page.png"));
    struct Case {
        const char* what;
        std::string text;
    };
    // The page count 1111111111 fits a 32-bit integer, so overflow cannot be what refuses it. The
    // second header lowers the count from 2 to 1 after page 1 was given, which leaves that page
    // out of range. The binary case passes its length, 7, or the string would stop before its last
    // byte, a zero.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"no common line", fontText("", kPage, kChar)},
        {"no line height", fontText("common base=8 pages=1", kPage, kChar)},
        {"no pages", fontText("common lineHeight=10 base=8 pages=0", "", kChar)},
        {"page line missing", fontText("common lineHeight=10 base=8 pages=2", kPage, kChar)},
        {"page count far beyond the file", fontText("common lineHeight=10 base=8 pages=1111111111", kPage, kChar)},
        {"second header renumbers the pages", fontText("common lineHeight=10 base=8 pages=2", "page id=1 file=\"page.png\"\n" + kCommon, kChar)},
        {"page id out of range", fontText(kCommon, "page id=1 file=\"page.png\"", kChar)},
        {"page given twice", fontText(kCommon, kPage + "\n" + kPage, kChar)},
        {"page picture absent", fontText(kCommon, "page id=0 file=\"gone.png\"", kChar)},
        {"page before common", kPage + "\n" + kCommon + "\n" + kChar + "\n"},
        {"glyph on a page that is not there", fontText(kCommon, kPage, "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=1")},
        {"glyph past the page's edge", fontText(kCommon, kPage, "char id=65 x=14 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=0")},
        {"glyph below the page", fontText(kCommon, kPage, "char id=65 x=0 y=6 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=0")},
        {"negative size", fontText(kCommon, kPage, "char id=65 x=0 y=0 width=-4 height=4 xoffset=0 yoffset=0 xadvance=5 page=0")},
        {"glyph lacks its advance", fontText(kCommon, kPage, "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 page=0")},
        {"not a number", fontText(kCommon, kPage, "char id=65 x=zero y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=0")},
        {"quote never closed", fontText(kCommon, "page id=0 file=\"page.png", kChar)},
        {"word without a value", fontText(kCommon, kPage, kChar + " junk")},
        {"kerning without amount", fontText(kCommon, kPage, kChar) + "kerning first=65 second=65\n"},
        {"binary", std::string("BMF\x03\x01\x02\x00", 7)},
    };
    int index = 0;
    for (const Case& c : cases) {
        // A fresh name for each case keeps an earlier case's recorded miss from satisfying this
        // one's check.
        const std::string name = "bad" + std::to_string(index++) + ".fnt";
        root.write(name, c.text);
        EXPECT_EQ(engine::BitmapFont::load(name), nullptr) << c.what;
        EXPECT_TRUE(recordedMissing(name)) << c.what;
        EXPECT_EQ(engine::FontCache::shared().get(name), nullptr) << c.what;
    }
    // The same builder makes a good font, so the cases above fail for the reason they name.
    root.write("good.fnt", fontText(kCommon, kPage, kChar) + "kernings count=1\nkerning first=65 second=65 amount=2\n");
    engine::BitmapFont* good = engine::BitmapFont::load("good.fnt");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->glyph('A')->xAdvance, 5);
    EXPECT_EQ(good->kerning('A', 'A'), 2);
}

TEST_F(BitmapFontTest, PagesAreFoundBesideTheFontFile)
{
    const std::string text = game_test::readText(fixture("font/digits.fnt"));
    root.write("deep/er/digits.fnt", text);
    std::filesystem::copy_file(fixture("font/digits_0.png"), root.file("deep/er/digits_0.png"));
    engine::BitmapFont* font = engine::BitmapFont::load("deep/er/digits.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->page(0), engine::TextureCache::shared().get("deep/er/digits_0.png"));
    // Both pictures have the same bytes, yet the textures differ: the cache goes by path, not by
    // content.
    EXPECT_NE(font->page(0), engine::TextureCache::shared().get("font/digits_0.png"));

    // Parsing from memory has no file name to go by, so the folder for the pages is passed in.
    engine::BitmapFont* parsed = engine::BitmapFont::parse(text, "font");
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->page(0), engine::TextureCache::shared().get("font/digits_0.png"));
}

} // namespace
