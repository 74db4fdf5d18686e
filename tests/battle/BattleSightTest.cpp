// What the bot may see of a level: the battlefield and its figures while the level runs, the
// scope's buttons while it is up, the head zone where the shot would land, and the result screen.
#include "LevelFixture.h"

#include "battle/BattleSight.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

namespace {

using battle_test::LevelFixture;

class BattleSightTest : public LevelFixture {
protected:
    BattleSight sight() { return BattleSight::of(engine().runningScene()); }
    static engine::Point centre(const engine::Rect& r)
    {
        return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
    }
};

TEST_F(BattleSightTest, SeesTheFieldItsFiguresAndTheScopeButtons)
{
    startLevel(0);
    advance(1);
    BattleSight seen = sight();
    EXPECT_EQ(seen.view, screen());
    EXPECT_FALSE(seen.scoped);
    EXPECT_TRUE(seen.figures.empty());
    EXPECT_EQ(seen.breathButton, nullptr);
    EXPECT_EQ(seen.result, BattleSight::Result::None);

    ASSERT_TRUE(waitForWave());
    seen = sight();
    ASSERT_EQ(seen.figures.size(), enemies().size());
    for (std::size_t i = 0; i < enemies().size(); ++i)
        EXPECT_EQ(seen.figures[i], enemies()[i]->sprite()) << "figure " << i;

    // Zoomed onto a head, the head zone seen lies under the crosshair, where the shot will land.
    // The figures stand still, and the head chosen lies below the HUD's buttons.
    const Enemy* below = nullptr;
    for (const engine::Ref<Enemy>& e : enemies()) {
        e->pauseAll();
        if (!below && zoneCentre(*e, 0).y * 0.8f < 330)
            below = e.get();
    }
    ASSERT_NE(below, nullptr);
    const Enemy& enemy = *below;
    zoomOnto(zoneCentre(enemy, 0));
    seen = sight();
    EXPECT_TRUE(seen.scoped);
    ASSERT_NE(seen.breathButton, nullptr);
    ASSERT_NE(seen.fireButton, nullptr);
    const engine::Point breath = seen.breathButton->convertToWorld({0, 0});
    const engine::Point fire = seen.fireButton->convertToWorld({0, 0});
    EXPECT_LT(breath.x, 400.0f) << "the breath button at the lower left";
    EXPECT_GT(fire.x, 400.0f) << "the fire button at the lower right";
    const std::vector<engine::Rect> zones = BattleSight::zonesOnScreen(*enemy.sprite());
    ASSERT_FALSE(zones.empty());
    const engine::Point head = centre(zones[0]);
    EXPECT_NEAR(head.x, 400, 4);
    EXPECT_NEAR(head.y, 240, 4);
    EXPECT_NEAR(zones[0].size.width, enemy.sprite()->GetFrameCollideFromIndex(0).size.width * 3.4f, 0.01f);
    EXPECT_TRUE(BattleSight::zonesOnScreen(*screen()).empty()) << "a layer is no figure";
}

TEST_F(BattleSightTest, SeesWhichResultScreenFollows)
{
    struct Case {
        bool win;
        BattleSight::Result seen;
    };
    for (const Case c : {Case {true, BattleSight::Result::Won}, Case {false, BattleSight::Result::Lost}}) {
        startLevel(0);
        advance(1);
        if (c.win) {
            for (int wave = 0; wave < 3; ++wave) {
                ASSERT_TRUE(waitForWave(100));
                killField();
                ASSERT_NE(waitForEmptyField(), 0u);
            }
            advance(61);
        } else {
            hud()->onSimExit(nullptr);
            advance(1);
        }
        const BattleSight seen = sight();
        EXPECT_EQ(seen.result, c.seen) << "win " << c.win;
        EXPECT_EQ(seen.view, nullptr) << "the level layers are gone";
        EXPECT_TRUE(seen.figures.empty());
        leaveLevel();
    }
}

} // namespace
