// The road from the main menu into level 1, by touch alone, as a new player takes it: the prize
// wheel first (the day's free spin), then preparation, map, briefing, the four tutorial pages, the
// level, and out again through the HUD's back button, in both languages.
#include "CampaignFixture.h"

#include "app/LanguageVariant.h"
#include "app/Screens.h"
#include "state/GameState.h"

#include <string>

namespace {

class CampaignRoadTest : public campaign_test::CampaignFixture {};

TEST_F(CampaignRoadTest, FromTheMainMenuIntoLevelOneThroughTheTutorial)
{
    for (const char* language : {"en", "zh"}) {
        SCOPED_TRACE(language);
        restart();
        setLanguage(language);
        start(screens::mainMenuScene);
        advance(120);

        // A fresh store: play opens the prize wheel; its free spin used, back and play again.
        ASSERT_TRUE(tapFrame("m_play.png"));
        advance(120);
        ASSERT_TRUE(tapFrame("coujiang.png"));
        advance(700);
        ASSERT_TRUE(tapFrame("back.png"));
        advance(60);
        ASSERT_TRUE(tapFrame("m_play.png"));
        advance(30);
        ASSERT_TRUE(shows("level_start.png")) << "the preparation screen";

        ASSERT_TRUE(tapFrame("level_start.png"));
        advance(60);
        ASSERT_TRUE(shows("diban.png")) << "the map";

        ASSERT_TRUE(tapFrame("go_2.png"));
        EXPECT_TRUE(enterHelp);
        EXPECT_EQ(GameLevel_Index, 0);
        advance(60);
        EXPECT_FALSE(shows("m_entr.png"));
        advance(140);
        ASSERT_TRUE(shows("m_entr.png"));

        ASSERT_TRUE(tapFrame("m_entr.png"));
        advance(5);
        const std::string next = localizedName("help_back.png");
        for (int page = 0; page < 4; ++page) {
            SCOPED_TRACE(testing::Message() << "help page " << page);
            ASSERT_TRUE(tapFrame(next));
            advance(5);
        }
        advance(40);
        EXPECT_FALSE(enterHelp);
        EXPECT_TRUE(shows("bg_8.jpg")) << "level 1 is fought on panorama 8";
        advance(60);

        // And back out through the HUD's pause board.
        ASSERT_TRUE(tapFrame("pause_menu.png"));
        advance(2);
        ASSERT_TRUE(tapFrame("pause_back.png"));
        advance(40);
        EXPECT_TRUE(shows("level_start.png")) << "the preparation screen again";
        expectNoMissingFiles();
    }
}

} // namespace
