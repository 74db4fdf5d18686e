// The pack as the game sees it: every entry of the table loads through the engine with no miss.
#include "PackTable.h"

#include "app/LanguageVariant.h"

#include "engine/core/Files.h"
#include "engine/core/ReleasePool.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace {

using respack::Entry;
using respack::Kind;

// Every picture fits the texture size that phones' GL ES 2.0 drivers accept.
constexpr int kMaxTexture = 2048;

// Each test starts with empty caches and an empty record of misses, and fails in TearDown if a
// name it asked for was recorded as missing, even when its own checks passed. The file and cache
// objects are shared by the whole process, so without this reset one test could pass on what an
// earlier one had loaded.
class Pack : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The built pack is the only root, so a name resolves against the generated files and
        // nothing else.
        engine::Files::shared().setRoots({RES_DIR});
        // The old record goes before recording starts, so a miss from an earlier test is not
        // counted against this one.
        engine::Files::shared().clearRecord();
        engine::Files::shared().setRecording(true);
        // An entry left in a cache could answer a lookup without touching the pack and hide a file
        // that is gone.
        engine::TextureCache::shared().clear();
        engine::FrameCache::shared().clear();
        engine::FontCache::shared().clear();
    }
    void TearDown() override
    {
        EXPECT_TRUE(engine::Files::shared().missing().empty());
        // Frames go before the textures they refer to.
        engine::FrameCache::shared().clear();
        engine::TextureCache::shared().clear();
        engine::FontCache::shared().clear();
        // Drained last, once the caches are empty, so that what the test left in the pool does not
        // carry over into the next one.
        engine::ReleasePool::shared().drain();
    }

    // Lists each entry of one kind under every name it is written as. A localized entry appears
    // twice with the same Entry pointer, so both language forms are held to the same sizes, frames
    // and font size. The pointers lead into packTable(), which must outlive the list.
    static std::vector<std::pair<const Entry*, std::string>> forms(Kind kind)
    {
        std::vector<std::pair<const Entry*, std::string>> out;
        for (const Entry& e : respack::packTable()) {
            if (e.kind != kind)
                continue;
            out.emplace_back(&e, e.name);
            // The second name comes from the generator's own naming rule; PackNames below checks
            // that the game's rule agrees with it.
            if (e.localized)
                out.emplace_back(&e, respack::variantName(e.name, true));
        }
        return out;
    }
};

// Loads every single picture, in both language forms, through the texture cache and compares it
// with the size the table promises. Atlas textures are measured in the next test.
TEST_F(Pack, EveryPictureLoadsAtItsSize)
{
    for (Kind kind : {Kind::Png, Kind::Jpeg})
        for (const auto& [entry, name] : forms(kind)) {
            engine::Texture* texture = engine::TextureCache::shared().get(name);
            // This has to be an ASSERT, since the lines below use the pointer.
            ASSERT_NE(texture, nullptr) << name;
            EXPECT_EQ(texture->width(), entry->width) << name;
            EXPECT_EQ(texture->height(), entry->height) << name;
            // Checking the longer side covers both: a 2048 × 600 picture passes, a 600 × 2049 one
            // does not.
            EXPECT_LE(std::max(texture->width(), texture->height()), kMaxTexture) << name;
        }
}

// Checks each atlas by itself, first by the number of its frames and then by the name and size of
// each.
TEST_F(Pack, EveryAtlasHoldsItsFramesAtTheirSizes)
{
    for (const auto& [entry, name] : forms(Kind::Atlas)) {
        // With only one atlas in the cache, size() counts that atlas alone, and the two language
        // forms, which share frame names, cannot answer for each other.
        engine::FrameCache::shared().clear();
        ASSERT_TRUE(engine::FrameCache::shared().addAtlas(name)) << name;
        // The count catches a frame the table does not know, which the lookups by name below would
        // never notice.
        EXPECT_EQ(engine::FrameCache::shared().size(), entry->frames.size()) << name;
        // An atlas entry needs at least one frame for front() to be valid. Only this frame's
        // texture is measured, which speaks for the atlas as long as its frames share one texture.
        const engine::SpriteFrame* first = engine::FrameCache::shared().find(entry->frames.front().name);
        ASSERT_NE(first, nullptr) << name;
        EXPECT_LE(std::max(first->texture()->width(), first->texture()->height()), kMaxTexture) << name;
        for (const respack::FrameEntry& frame : entry->frames) {
            engine::SpriteFrame* found = engine::FrameCache::shared().find(frame.name);
            ASSERT_NE(found, nullptr) << name << " : " << frame.name;
            EXPECT_EQ(found->rect().size, engine::Size(frame.width, frame.height)) << name << " : " << frame.name;
        }
    }
}

// Checks that every font can set the digits, signs and Latin letters, and that each glyph lies
// inside the font's first page.
TEST_F(Pack, FontsCarryDigitsSignsAndLetters)
{
    for (const auto& [entry, name] : forms(Kind::Font)) {
        engine::BitmapFont* font = engine::FontCache::shared().get(name);
        ASSERT_NE(font, nullptr) << name;
        // A font of size 48 needs a line height above 43.2, or its lines of text would run into
        // each other.
        EXPECT_GT(font->lineHeight(), entry->fontSize * 0.9f) << name;
        ASSERT_NE(font->page(0), nullptr) << name;
        // The string ends in a space on purpose: it too needs a glyph with a positive advance, or
        // words would join up.
        const std::string needed = "0123456789+-%/:ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz ";
        for (char c : needed) {
            // The cast keeps a character above 127 from turning negative where char is signed. The
            // characters here are all ASCII, so it matters once others are added.
            const engine::Glyph* glyph = font->glyph(static_cast<unsigned char>(c));
            ASSERT_NE(glyph, nullptr) << name << " lacks '" << c << "'";
            EXPECT_GT(glyph->xAdvance, 0) << name << " '" << c << "'";
            // The right and bottom edges are held to page 0, so a glyph reaching past its picture,
            // which would be drawn cut off, fails here.
            EXPECT_LE(glyph->rect.maxX(), font->page(0)->width()) << name;
            EXPECT_LE(glyph->rect.maxY(), font->page(0)->height()) << name;
        }
        // Digits share one baseline: their bottoms line up within a point.
        const float bottom0 = font->glyph('0')->yOffset + font->glyph('0')->rect.size.height;
        // The bottom of a digit is its offset from the top plus its height. Each is compared with
        // '0', so two other digits may differ by up to 3 between themselves. The pointers need no
        // check, as the loop above has already asserted a glyph for every digit.
        for (char c = '1'; c <= '9'; ++c) {
            const engine::Glyph* g = font->glyph(static_cast<unsigned char>(c));
            EXPECT_NEAR(g->yOffset + g->rect.size.height, bottom0, 1.5f) << name << " '" << c << "'";
        }
    }
}

// The generator and the game each have their own function for the language form of a name. If they
// drifted apart, the pack would hold files under names the game never asks for. Nothing is loaded,
// so the test does without the fixture.
TEST(PackNames, TheEnglishFormIsTheNameTheGameAsksFor)
{
    // A dot in a folder name is not an extension.
    for (const std::string name : {"menu_bg.jpg", "LevelLayer/levellayer.plist", "folder.v2/noextension",
                                   "folder.v2/tip.png", "noextension"}) {
        // The unqualified variantName is the game's, from app/LanguageVariant.h; the qualified one
        // is the generator's.
        EXPECT_EQ(respack::variantName(name, true), variantName(name)) << name;
        EXPECT_EQ(respack::variantName(name, false), name);
    }
}

// Checks names in both directions: whatever the table lists is on disk, and a list written out by
// hand is there too.
TEST_F(Pack, NamesAreUniqueAndEveryNameTheGameLoadsIsThere)
{
    std::set<std::string> names;
    for (const Entry& e : respack::packTable()) {
        // Two entries of one name would write to the same file, and the later would replace the
        // earlier. insert() reports the second one with false.
        EXPECT_TRUE(names.insert(e.name).second) << "twice: " << e.name;
        EXPECT_TRUE(engine::Files::shared().exists(e.name)) << e.name;
        // The game's naming rule is used here, so this looks for the file just as a screen would.
        if (e.localized) {
            EXPECT_TRUE(engine::Files::shared().exists(variantName(e.name))) << e.name;
        }
    }
    // A sample across every screen, with the language forms the screens switch between.
    const std::vector<std::string> needed = {
        "game_ui.plist", "game_ui_y.plist", "cam_0.plist", "Level_bt.plist", "Level_bt_y.plist", "select_bg.jpg",
        "select_bg_y.jpg", "shopList.plist", "shopList_y.plist", "Load_t.plist", "Load_t_y.plist",
        "menu_button.plist", "menu_button_y.plist", "menu_bg_y.jpg", "more-game1_y.png", "more-game2_y.png",
        "rate1_y.png", "rate2_y.png", "menu_help_0_y.jpg", "menu_help_3_y.jpg", "help_back_y.png",
        "LevelLayer/levellayer.plist", "LevelLayer/levellayer_y.plist", "LevelLayer/quan.png", "LevelLayer/dian.png",
        "no_money_y.png", "tx_ts_0_y.png", "tx_ts_2_y.png", "ts_zd_y.png", "choujiang/coujiang_y.plist",
        "choujiang/coujiangmenu.png", "choujiang/coujiangmenu1.png", "choujiang/coujiangmenu2_y.png",
        "choujiang/LingJiang_font1_y.png", "choujiang/LingJiang_font5_y.png", "choujiang/coujiang_yes_y.png",
        "choujiang/coujiang_no_y.png", "choujiang/font_ts_y.png", "choujiang/font_ts2_y.png",
        "choujiang/buycoujiang_y.png", "shop_bg_0.jpg", "huxi_h.png", "ball.png", "level_meg.png", "right_down.png",
        "bg_0.jpg", "bg_15.jpg", "arial-unicode-26.fnt", "futura-48.fnt", "music.mp3", "button.mp3", "say_3.mp3",
        "gogogo_0.mp3", "npc1.sprite", "npc1.png", "npc4.sprite", "npc4.png"};
    // These names do not come from the table, so an entry dropped from it still fails here, where
    // a loop over the table would see nothing wrong.
    for (const std::string& name : needed) {
        EXPECT_TRUE(engine::Files::shared().exists(name)) << name;
    }
}

// Frames the screens look up, grouped by the atlas their screen loads.
TEST_F(Pack, ScreensFindTheirFramesInTheAtlasTheyLoad)
{
    // The atlases of a group are in the cache together, and a frame may come from any of them.
    struct Group {
        std::vector<std::string> atlases;   // loaded by the screen, in order
        std::vector<std::string> frames;
    };
    // The calls below add frames by position, such as groups[2] for Level_bt.plist, so a group
    // inserted or moved here means changing those indices too.
    std::vector<Group> groups = {
        {{"game_ui.plist", "cam_0.plist"},
         {"ui_hp.png", "role_hp.png", "ui_time.png", "ui_score.png", "ui_zd.png", "pause_menu.png", "pause_menu_1.png",
          "g_hp.png", "g_hp_1.png", "pause_bg.png", "pause_play.png", "pause_play_1.png", "pause_back.png",
          "pause_back_1.png", "fh_bg.png", "fh_ok.png", "fh_exit.png", "huxi_0.png", "huxi_1.png", "hit_0.png",
          "hit_1.png", "ui_xf.png", "bullet.png", "udk.png", "ball_0.png", "ball_1.png", "no_zd.png", "gameover.png",
          "o_fc.png", "o_fc_1.png", "success_bg.png", "s_dk.png", "b_next.png", "b_next_1.png", "over_xing.png"}},
        {{"menu_button.plist"},
         {"m_play.png", "m_play_1.png", "m_help.png", "m_help_1.png", "m_mount.png", "m_mount_1.png", "m_exit.png",
          "m_exit_1.png", "kong.png", "menu_bg_up.png", "menu_bg_donw.png", "shop_back.png", "mount_easy.png",
          "mount_easy_1.png", "mount_nore.png", "mount_nore_1.png", "mount_hard.png", "mount_hard_1.png",
          "mount_open.png", "mount_close.png", "sys_exit_bg.png", "sys_exit_yes.png", "sys_exit_yes_1.png",
          "sys_exit_no.png", "sys_exit_no_1.png"}},
        {{"Level_bt.plist"},
         {"level_hp.png", "level_hp_1.png", "level_meg_1.png", "lev_xf.png", "lev_xf_1.png", "right_down_1.png",
          "buy_zd.png", "buy_zd_1.png", "level_back.png", "level_back_1.png", "mission_start.png",
          "mission_start_t.png", "lev_zb.png", "lev_zb_1.png", "MenuTiger_Button.png", "level_start.png",
          "level_start_1.png", "MenuTiger_BG.png", "MenuTiger_Close.png"}},
        {{"LevelLayer/levellayer.plist"},
         {"diban.png", "go_2.png", "go_1.png", "back_2.png", "back_1.png", "zuo.png", "jingqingqidai.png",
          "xuanzhong.png", "xing1.png", "xing2.png"}},
        {{"shopList.plist"},
         {"gun_bg_up.png", "gun_bg_donw.png", "euql_bg_up.png", "euql_bg_donw.png", "shop_back.png",
          "shop_setyzb.png", "shop_setzb.png", "shop_setjs.png", "buy_bg.png", "equl_bg.png", "buy_no.png",
          "buy_yes.png"}},
        {{"Load_t.plist"}, {"load_top_bg.png", "loading.png", "m_entr.png"}},
        {{"choujiang/coujiang.plist"}, {"zhuanpandi.png", "zhuanpan.png", "coujiang.png", "back.png"}},
    };
    // Appends one name for each number, both ends included: "bao_" from 0 to 7 adds eight names,
    // bao_0.png to bao_7.png.
    auto numbered = [](Group& g, const std::string& prefix, int from, int to, const std::string& suffix) {
        for (int i = from; i <= to; ++i)
            g.frames.push_back(prefix + std::to_string(i) + suffix);
    };
    // Four guns in two states give eight names, crmar_0_0.png to crmar_3_1.png.
    for (int gun = 0; gun < 4; ++gun)
        for (int held = 0; held < 2; ++held)
            groups[0].frames.push_back("crmar_" + std::to_string(gun) + "_" + std::to_string(held) + ".png");
    numbered(groups[0], "tx_xue_1_", 0, 7, ".png");
    numbered(groups[0], "bao_", 0, 7, ".png");
    numbered(groups[0], "cj_", 0, 4, ".png");
    numbered(groups[2], "gun_", 0, 3, ".png");
    numbered(groups[2], "zb_", 0, 2, ".png");
    numbered(groups[2], "ren", 0, 2, ".png");
    // The suffix carries the second number, so these two calls add xunzhang_0_0.png to
    // xunzhang_4_0.png and then the same five with _1.
    numbered(groups[2], "xunzhang_", 0, 4, "_0.png");
    numbered(groups[2], "xunzhang_", 0, 4, "_1.png");
    numbered(groups[2], "MenuTiger_Show", 1, 3, ".png");
    numbered(groups[2], "MenuTiger_Get", 1, 3, ".png");
    // Here the outer number goes into the prefix, giving nine names from MenuTiger_Move1_1.png to
    // MenuTiger_Move3_3.png.
    for (int m = 1; m <= 3; ++m)
        numbered(groups[2], "MenuTiger_Move" + std::to_string(m) + "_", 1, 3, ".png");
    // These are the level buttons inside the atlas, 32 frames in all, not the panoramas bg_0.jpg
    // to bg_15.jpg.
    numbered(groups[3], "bg_", 0, 15, "_0.png");
    numbered(groups[3], "bg_", 0, 15, "_1.png");
    numbered(groups[5], "str_", 0, 11, ".png");
    // Only the atlas name changes with the language. The frame names stay the same, so each form
    // of an atlas has to hold the full list.
    for (bool english : {false, true})
        for (const Group& g : groups) {
            // Without this, a frame left by the previous group's atlas, such as shop_back.png,
            // which two groups list, could stand in for a missing one.
            engine::FrameCache::shared().clear();
            for (const std::string& atlas : g.atlases) {
                // cam_0.plist is loaded under this one name in both passes.
                const std::string name = atlas == "cam_0.plist" ? atlas : respack::variantName(atlas, english);
                ASSERT_TRUE(engine::FrameCache::shared().addAtlas(name)) << name;
            }
            for (const std::string& frame : g.frames) {
                // EXPECT lets the loop go on, so one run names every missing frame.
                EXPECT_NE(engine::FrameCache::shared().find(frame), nullptr) << g.atlases[0] << " english " << english << ": " << frame;
            }
        }
}

// Sizes the layouts place other things by.
TEST_F(Pack, PicturesHaveTheSizesTheLayoutsNeed)
{
    // Loads one atlas into an emptied frame cache and returns the size by value, since the next
    // call clears the cache again. A missing frame gives a default Size and no crash, so the
    // callers that set an upper limit also set a lower one.
    auto frameSize = [](const std::string& atlas, const std::string& frame) {
        engine::FrameCache::shared().clear();
        EXPECT_TRUE(engine::FrameCache::shared().addAtlas(atlas));
        engine::SpriteFrame* f = engine::FrameCache::shared().find(frame);
        return f ? f->rect().size : engine::Size();
    };
    // The breath gauge is cut from its top: 152 × 150.
    engine::Texture* gauge = engine::TextureCache::shared().get("huxi_h.png");
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->size(), engine::Size(152, 150));
    // The health bar shows 57 × 12 of its picture.
    EXPECT_EQ(frameSize("game_ui.plist", "role_hp.png"), engine::Size(57, 12));
    // Panoramas fill 800 × 480 at 0.8; full-screen pictures are 800 × 480.
    for (int bg = 0; bg < 16; ++bg) {
        engine::Texture* t = engine::TextureCache::shared().get("bg_" + std::to_string(bg) + ".jpg");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->size(), engine::Size(1000, 600));
    }
    for (const char* name : {"menu_bg.jpg", "select_bg.jpg", "shop_bg_0.jpg", "menu_help_0.jpg", "menu_help_3_y.jpg"}) {
        EXPECT_EQ(engine::TextureCache::shared().get(name)->size(), engine::Size(800, 480)) << name;
    }
    // A level button holds the star row at y 23 and the marker at (83, 89); boards are about 800 wide.
    const engine::Size button = frameSize("LevelLayer/levellayer.plist", "bg_8_0.png");
    // The sum is 142, so with the limit of 175 below, a button has 33 points of room in its width.
    EXPECT_GE(button.width, 41 + 43 * 2 + 15);
    EXPECT_GE(button.height, 89 + 30);
    EXPECT_LE(button.width, 175);   // the slots are 175 apart
    // A board narrower than 760 fails as well as one wider than 800.
    const engine::Size board = frameSize("LevelLayer/levellayer.plist", "diban.png");
    EXPECT_GE(board.width, 760);
    EXPECT_LE(board.width, 800);
    // The quit dialog and the shop dialog place their buttons by their widths.
    EXPECT_GE(frameSize("menu_button.plist", "sys_exit_bg.png").width, 2 * 130);
    EXPECT_GE(frameSize("shopList.plist", "buy_bg.png").width, 2 * 110);
    // The revive panel has its close button at (400, 222) and its revive button at (205, 20).
    const engine::Size revive = frameSize("game_ui.plist", "fh_bg.png");
    // The close button's point is the farther one in both directions, 400 against 205 and 222
    // against 20, so a panel that reaches it also reaches the revive button's.
    EXPECT_GE(revive.width, 400);
    EXPECT_GE(revive.height, 222);
}

} // namespace

namespace {

// The prize wheel's disc turned clockwise by a shows, under the pointer at the top, the disc's
// point at a counter-clockwise from its top; the prizes change at 45, 90, 225 and 330 degrees.
TEST_F(Pack, TheWheelShowsThePrizeSectorsAtTheirAngles)
{
    ASSERT_TRUE(engine::FrameCache::shared().addAtlas("choujiang/coujiang.plist"));
    engine::SpriteFrame* disc = engine::FrameCache::shared().find("zhuanpan.png");
    ASSERT_NE(disc, nullptr);
    // The disc is one frame inside a larger atlas picture, so each position below starts from the
    // frame's origin.
    const engine::Image& pixels = disc->texture()->pixels();
    const engine::Rect r = disc->rect();
    // Reads one pixel at 22% of the disc's width from its centre. Rows count downwards, so taking
    // away the cosine goes up and taking away the sine goes left: 0 degrees lies straight above
    // the centre and 90 to its left. On a disc 400 wide the radius is 88, and 90 degrees reads the
    // pixel 88 left of the centre.
    auto colourAt = [&](double degrees) {
        const double a = degrees * 3.14159265358979323846 / 180;
        const double radius = r.size.width * 0.22;
        const int x = static_cast<int>(r.origin.x + r.size.width / 2 - radius * std::sin(a));
        const int y = static_cast<int>(r.origin.y + r.size.height / 2 - radius * std::cos(a));
        // Pixels lie row by row with four bytes each; the fourth, alpha, is left out of the
        // comparison.
        const std::size_t i = (static_cast<std::size_t>(y) * pixels.width + x) * 4;
        return std::array<int, 3> {pixels.rgba[i], pixels.rgba[i + 1], pixels.rgba[i + 2]};
    };
    // Inside one prize the colour holds (within the palette's dithering); across a boundary it changes.
    auto difference = [&](double a, double b) {
        // The result is the largest difference in a single channel, so a change in one channel
        // alone is enough to count.
        const auto x = colourAt(a), y = colourAt(b);
        int most = 0;
        for (std::size_t c = 0; c < 3; ++c)
            most = std::max(most, std::abs(x[c] - y[c]));
        return most;
    };
    // One limit serves both checks: up to 10 is the same prize, and above 10 is a different one.
    constexpr int kDither = 10;
    // Each pair is two single samples near the ends of one prize, six to ten degrees in from its
    // boundaries; the angles between them are not read.
    const double inside[5][2] = {{8, 37}, {53, 82}, {100, 215}, {235, 320}, {336, 354}};
    for (const auto& range : inside)
        EXPECT_LE(difference(range[0], range[1]), kDither) << range[0] << "-" << range[1];
    // The boundary at 360 compares 354 with 366 degrees, which is 6 again, so it tests the seam
    // between the last prize and the first.
    for (double boundary : {45.0, 90.0, 225.0, 330.0, 360.0})
        EXPECT_GT(difference(boundary - 6, boundary + 6), kDither) << boundary;
}

} // namespace
