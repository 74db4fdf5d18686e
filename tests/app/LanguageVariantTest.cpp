/*
 * Checks which picture set a device language selects and how the variant's file name is formed. A
 * language tag is set, start-up turns it into the global flag, and the engine's lookup record then
 * shows which file was really asked for.
 */
#include "AppFixture.h"

#include "app/GameOpenInit.h"
#include "app/LanguageVariant.h"
#include "engine/render/TextureCache.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct LanguageCase {
    const char* tag;
    bool variant;
};

class LanguageVariantTest : public app_test::AppFixture, public ::testing::WithParamInterface<LanguageCase> {};

bool asked(const std::string& name)
{
    const auto& record = engine::Files::shared().record();
    return std::any_of(record.begin(), record.end(), [&](const engine::Files::Lookup& l) { return l.name == name; });
}

TEST_P(LanguageVariantTest, NonChineseDevicesLoadTheYVariant)
{
    engine::Platform::shared().setLanguage(GetParam().tag);
    GameOpenInit();
    EXPECT_EQ(getLanguageData, GetParam().variant);

    // Drops the lookups made during start-up, so that only the request for this picture is judged.
    engine::Files::shared().clearRecord();
    engine::Texture* texture = engine::TextureCache::shared().get(localizedName("rate1.png"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(asked("rate1_y.png"), GetParam().variant);
    EXPECT_EQ(asked("rate1.png"), !GetParam().variant);
    // The two fixture pictures differ in width, 6 against 4, which proves the right one was
    // decoded.
    EXPECT_EQ(texture->width(), GetParam().variant ? 6 : 4);
    EXPECT_TRUE(engine::Files::shared().missing().empty());
}

// Region suffixes after "-" or "_" do not matter, but "zhx" is a different language, so comparing
// just the first two letters would fail here.
INSTANTIATE_TEST_SUITE_P(Tags, LanguageVariantTest, ::testing::Values(
    LanguageCase {"zh", false},
    LanguageCase {"zh-CN", false},
    LanguageCase {"zh_TW", false},
    LanguageCase {"en", true},
    LanguageCase {"fr", true},
    LanguageCase {"xx-unlisted", true},
    LanguageCase {"zhx", true}));

// Only the last dot of the last path part counts: "archive.tar.gz" is split before "gz", and the
// dot in "folder.v2/" is no extension.
TEST(VariantNameTest, TheMarkGoesInFrontOfTheExtension)
{
    EXPECT_EQ(variantName("game_ui.plist"), "game_ui_y.plist");
    EXPECT_EQ(variantName("LevelLayer/levellayer.plist"), "LevelLayer/levellayer_y.plist");
    EXPECT_EQ(variantName("choujiang/LingJiang_font3.png"), "choujiang/LingJiang_font3_y.png");
    EXPECT_EQ(variantName("menu_help_2.jpg"), "menu_help_2_y.jpg");
    EXPECT_EQ(variantName("archive.tar.gz"), "archive.tar_y.gz");
    EXPECT_EQ(variantName("noextension"), "noextension_y");
    EXPECT_EQ(variantName("folder.v2/noextension"), "folder.v2/noextension_y");
}

} // namespace
