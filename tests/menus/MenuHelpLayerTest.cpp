// The help pages: four pictures by the next button, back to a new main menu, or on the tutorial
// road into level 1.
#include "MenuScreens.h"

#include "menus/MenuLayer.h"
#include "state/GameState.h"
#include "state/LevelTable.h"
#include "state/Global.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

struct Language {
    const char* tag;
    const char* mark;   // what the pack's translated file names carry
};

class MenuHelpLayerTest : public menus_test::MenuFixture, public ::testing::WithParamInterface<Language> {
protected:
    std::string page(int n) const { return "menu_help_" + std::to_string(n) + GetParam().mark + ".jpg"; }
    std::string next() const { return std::string("help_back") + GetParam().mark + ".png"; }
};

TEST_P(MenuHelpLayerTest, FourPressesShowTheThreeLaterPagesThenANewMenu)
{
    startMenuAndSettle(GetParam().tag);
    ASSERT_TRUE(tapFrame("m_help.png"));
    EXPECT_TRUE(shows(page(0)));
    EXPECT_FALSE(shows("m_play.png"));
    EXPECT_EQ(Global::instance()->menuLayer, nullptr) << "the menu that went left no slot behind";

    audio.clear();
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(tapFrame(next()));
        EXPECT_TRUE(shows(page(n))) << "page " << n;
        EXPECT_FALSE(shows(page(n - 1))) << "page " << n;
    }
    EXPECT_TRUE(audio.lines().empty()) << "the next button has no click of its own";

    ASSERT_TRUE(tapFrame(next()));
    const unsigned long back = frame();
    EXPECT_EQ(audio.lines(), Lines {at(back, "effect button.mp3")});
    EXPECT_FALSE(shows(page(3)));
    ASSERT_TRUE(shows("m_play.png"));
    // A new menu layer, in the slot, with its own entry decoration.
    engine::Node* menu = menuLayerShown();
    EXPECT_EQ(menu->parent(), engine().runningScene());
    EXPECT_EQ(static_cast<engine::Node*>(Global::instance()->menuLayer), menu);
    advance(40);
    EXPECT_EQ(holes().size(), 5u);
    EXPECT_EQ(audioWith("fire_1.mp3").size(), 5u);
    EXPECT_FALSE(enterHelp);
    expectNoMissingFiles();
}

TEST_P(MenuHelpLayerTest, TheTutorialRoadClearsEnterHelpAndFadesIntoTheLevel)
{
    setLanguage(GetParam().tag);
    start([] {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(screens::helpLayer());   // as the briefing's go button adds it
        return scene;
    });
    engine::Scene* briefing = engine().runningScene();
    enterHelp = true;   // as the map sets it when level 1 is chosen
    advance(2);
    ASSERT_TRUE(shows(page(0)));
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(tapFrame(next()));
    EXPECT_TRUE(enterHelp) << "still due until the last page";
    audio.clear();
    ASSERT_TRUE(tapFrame(next()));
    const unsigned long pressed = frame();
    EXPECT_FALSE(enterHelp);
    EXPECT_TRUE(audioWith("button.mp3").empty()) << "the level road has no click";
    EXPECT_TRUE(engine().inTransition());
    // A fade through black of 0.4 s: the pages go at its middle, the level runs after it.
    advance(static_cast<int>(pressed + 11 - frame()));
    EXPECT_EQ(engine().runningScene(), briefing);
    advance(1);
    EXPECT_NE(engine().runningScene(), briefing);
    EXPECT_FALSE(shows(page(3)));
    advance(12);
    EXPECT_FALSE(engine().inTransition());
    EXPECT_FALSE(enterHelp);
    EXPECT_TRUE(shows("bg_" + std::to_string(levelBackground(0)) + ".jpg")) << "level 1's panorama";
    expectNoMissingFiles();
}

void PrintTo(const Language& language, std::ostream* out)
{
    *out << language.tag;
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuHelpLayerTest,
                         ::testing::Values(Language {"en", "_y"}, Language {"zh", ""}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.tag); });

} // namespace
