// Enemies: type codes, hit points by level, what their shots do to the player, the worn gun's
// scatter, and their behaviour over many seeded frames.
#include "LevelFixture.h"

#include "spx/SPX_Manager.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using battle_test::LevelFixture;

// Adds a way to hold the field still to the level fixture, for tests that aim at a rectangle which
// would otherwise move with the animation.
class EnemyTest : public LevelFixture {
protected:
    // Stops every enemy where it stands, so its collide rectangles stay put.
    static void freezeField()
    {
        for (const engine::Ref<Enemy>& enemy : enemies())
            enemy->pauseAll();
    }
};

struct TypeCase {
    int type;
    int kind;
    int stance;
};

TEST_F(EnemyTest, TypeCodesPickThePictureSetAndTheStance)
{
    // Repeating the digit once keeps the standing stance, and three digits mean the cover stance:
    // 2 and 22 are kind 2 standing, 222 is kind 2 in cover. Kind 4 has no cover form, so 444 is
    // among the unknown codes below.
    const TypeCase cases[] = {
        {1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}, {11, 1, 0}, {22, 2, 0}, {33, 3, 0}, {44, 4, 0},
        {111, 1, 1}, {222, 2, 1}, {333, 3, 1},
    };
    startLevel(0);
    advance(1);
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.type);
        Enemy* enemy = Enemy::createEnemy(c.type, {300, 200}, 0.5f, 0);
        ASSERT_NE(enemy, nullptr);
        const std::string file = "npc" + std::to_string(c.kind) + ".sprite";
        // The check relies on the manager returning the same data for the same file name, so equal
        // pointers mean the right picture set.
        EXPECT_EQ(enemy->sprite()->GetData(), SPX_Manager::sharedSpriteManager()->addSpriteData(file.c_str()));
        EXPECT_EQ(enemy->stance(), c.stance);
        // Each stance has a block of four actions: stand, shoot, die and walk are 0 to 3 when
        // standing and 4 to 7 in cover.
        EXPECT_EQ(enemy->sprite()->GetAction(), 4 * c.stance) << "stands first";
        EXPECT_FLOAT_EQ(enemy->sprite()->scale(), 0.5f);
        EXPECT_FLOAT_EQ(enemy->sprite()->position().x, 300);
    }
    for (int unknown : {0, 5, 12, 444, -1})
        EXPECT_EQ(Enemy::createEnemy(unknown, {300, 200}, 0.5f, 0), nullptr) << unknown;
}

TEST_F(EnemyTest, HitPointsGrowWithTheLevel)
{
    // The levels sit on both sides of each step: 5 and 6, 7 and 8, 12 and 13. A step moved by one
    // level would fail.
    const std::map<int, int> hitPoints {{0, 2}, {5, 2}, {6, 3}, {7, 3}, {8, 4}, {12, 4}, {13, 6}, {15, 6}};
    for (const auto& [level, points] : hitPoints) {
        GameLevel_Index = level;
        Enemy* enemy = Enemy::createEnemy(1, {300, 200}, 1, 0);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->hitPoints(), points) << "level " << level;
    }
}

struct DownCase {
    const char* what;
    int stance;
    int equipment;       // GameEqul_Index
    bool gun3InUse;
    int hitsToDown;
};

TEST_F(EnemyTest, ShotsThatHitTakeHealthByEquipmentAndGunAndTheFloatHoldsTheCount)
{
    // Health starts at 1. At 0.04 a hit 25 hits empty it; at 0.03, 33 hits leave 0.01 and the 34th
    // ends it. The 51 fits 0.02 a hit, where float rounding leaves a tiny rest after the 50th.
    // Equipment does not help against cover shots, but gun 3 in use does.
    const DownCase cases[] = {
        {"no equipment", kStandingStance, 0, false, 25},
        {"the slot-4 vest", kStandingStance, 1, false, 34},
        {"the slot-5 armour", kStandingStance, 2, false, 51},
        {"a cover shot", kCoverStance, 2, false, 25},
        {"a cover shot with gun 3 in use", kCoverStance, 0, true, 51},
    };
    for (const DownCase& c : cases) {
        SCOPED_TRACE(c.what);
        startLevel(0, 0, [&] {
            GameEqul_Index = c.equipment;
            shop_button_index[3] = c.gun3InUse ? kSlotInUse : kSlotNotBought;
        });
        advance(1);
        int hits = 0;
        // The limit stops the loop if a hit takes no health.
        while (hud()->playerHealth() > 0 && hits < 100) {
            Enemy::shotHitsPlayer(c.stance);
            ++hits;
        }
        EXPECT_EQ(hits, c.hitsToDown);
        leaveLevel();
    }
}

TEST_F(EnemyTest, TheVestWearsWithEveryStandingHitAndBreaksAtZero)
{
    startLevel(0, 0, [] {
        GameEqul_Index = 1;
        shop_button_index[4] = kSlotInUse;
        // Enough wear for two standing hits at 0.01 each: the first leaves 0.01 and the second
        // breaks the vest. Health goes from 1 to 0.96 by the cover shot, then 0.93 with the vest
        // and 0.89 without it.
        gun_mosun[4] = 0.02f;
    });
    advance(1);
    Enemy::shotHitsPlayer(kCoverStance);
    EXPECT_FLOAT_EQ(gun_mosun[4], 0.02f) << "cover shots do not wear it";
    EXPECT_FLOAT_EQ(hud()->playerHealth(), 0.96f) << "nor does it help against them";
    Enemy::shotHitsPlayer(kStandingStance);
    EXPECT_FLOAT_EQ(gun_mosun[4], 0.01f);
    EXPECT_NEAR(hud()->playerHealth(), 0.93f, 1e-6);
    Enemy::shotHitsPlayer(kStandingStance);
    EXPECT_EQ(GameEqul_Index, 0);
    EXPECT_EQ(shop_button_index[4], kSlotNotBought);
    // Breaking resets the wear to full along with the slot, so a vest bought later does not start
    // out broken.
    EXPECT_FLOAT_EQ(gun_mosun[4], 1.0f);
    EXPECT_NEAR(hud()->playerHealth(), 0.89f, 1e-6) << "the breaking hit does the full 0.04";
}

TEST_F(EnemyTest, AWornGunScattersOffAHeadAtTheCentreAndAKeptOneNever)
{
    startLevel(0);
    advance(1);
    ASSERT_TRUE(waitForWave());
    freezeField();
    const Enemy* target = nullptr;
    for (const engine::Ref<Enemy>& enemy : enemies()) {
        // Only heads inside these bounds will do as a target; if several qualify, the last one is
        // kept.
        const engine::Point p = zoneCentre(*enemy, kHeadZone);
        if (p.x > 90 && p.x < 900 && p.y > 40 && p.y < 520)
            target = enemy.get();
    }
    ASSERT_NE(target, nullptr);
    // The crosshair just inside the head's left edge.
    const engine::Rect head = target->sprite()->GetFrameCollideFromIndex(kHeadZone);
    // Aiming just inside the left edge means a small shift to the left misses, so any scatter
    // shows up as lost hits.
    zoomOnto({std::ceil(head.origin.x) + 0.5f, head.origin.y + head.size.height / 2});
    // 0.4 is the limit itself and must still be exact; 0.39 further down is just under it and
    // scatters.
    for (float wear : {0.4f, 1.0f}) {
        gun_mosun[0] = wear;
        int hits = 0;
        for (int i = 0; i < 200; ++i)
            hits += target->isHit(kHeadZone) ? 1 : 0;
        EXPECT_EQ(hits, 200) << "wear " << wear;
    }
    gun_mosun[0] = 0.39f;
    int hits = 0;
    for (int i = 0; i < 200; ++i)
        hits += target->isHit(kHeadZone) ? 1 : 0;
    // Scatter is random, so the wide bounds only ask that both hits and misses occur in good
    // number.
    EXPECT_GT(hits, 20);
    EXPECT_LT(hits, 180);
}

// What the enemies do, counted over many frames of a level with the player kept alive.
TEST_F(EnemyTest, EnemiesShootAndPaceAsOftenAndAsLongAsTheirOddsSay)
{
    // The 60000 frames below are 1000 s at 60 a second, so the clock cannot run out during the
    // count.
    startLevel(15);   // 2100 s on the clock
    advance(1);
    ASSERT_TRUE(waitForWave());
    engine().setRenderer(nullptr);   // many frames: nothing to look at
    // An action of -1 matches none, so the first one seen does not close a run that was never
    // observed from its start.
    std::vector<int> last(enemies().size(), -1), since(enemies().size(), 0);
    int shots = 0, paces = 0, shootFrames = 0, paceRuns = 0;
    std::map<int, int> paceLengths;
    for (int frame = 0; frame < 60000; ++frame) {
        // Healing to full before every frame keeps the player from going down, which would end the
        // fighting.
        hud()->heal(1);
        advance(1);
        for (std::size_t i = 0; i < enemies().size(); ++i) {
            // Taking off the stance's block of four lets both stances be counted together: 1 is a
            // shot and 3 a walk.
            const int action = enemies()[i]->sprite()->GetAction() - 4 * enemies()[i]->stance();
            ++since[i];
            if (action == last[i])
                continue;
            // A run is measured when it ends. The counter was zeroed on its first frame, so a walk
            // seen from frame 10 and left at frame 70 gives 60.
            if (last[i] == 1)
                shootFrames += since[i];
            if (last[i] == 3) {
                ++paceLengths[since[i]];
                ++paceRuns;
            }
            shots += action == 1 ? 1 : 0;
            paces += action == 3 ? 1 : 0;
            last[i] = action;
            since[i] = 0;
        }
    }
    ASSERT_GT(shots + paces, 1000);
    // Leaving the stand: a shot with 8/101, a walk with 12/101 × 7/11.
    const double shootShare = 88.0 / 172.0;
    // Over the common factor 1/101 the odds are 8 for a shot and 84/11 for a walk, so shots make
    // up 88 / (88 + 84), about 0.51.
    EXPECT_NEAR(static_cast<double>(shots) / (shots + paces), shootShare, 0.04);
    // A shot lasts 15-25 frames, 20 on average; a walk exactly 60.
    EXPECT_NEAR(static_cast<double>(shootFrames) / shots, 20.0, 1.0);
    // One distinct length means that no walk was cut short or drawn out.
    EXPECT_EQ(paceLengths.size(), 1u);
    EXPECT_EQ(paceLengths.begin()->first, 60);
    EXPECT_GT(paceRuns, 100);
}

TEST_F(EnemyTest, AKilledEnemyPlaysItsDeathWhereItStandsAndCountsWhenItEnds)
{
    startLevel(0);
    advance(1);
    ASSERT_TRUE(waitForWave());
    Enemy* enemy = enemies().front().get();
    const int stance = enemy->stance();
    const engine::Point where = enemy->sprite()->position();
    // 15 is more than the hit points of an enemy at any level tested above, so this one blow
    // kills.
    enemy->takeDamage(15);
    advance(1);
    EXPECT_EQ(enemy->sprite()->GetAction(), 4 * stance + 2);
    EXPECT_EQ(screen()->npcAlive(), 5) << "still on the field while it dies";
    // The count is tested before the enemy is touched: once it drops, the field has let go of the
    // enemy and the plain pointer may no longer be valid.
    for (int i = 0; i < 200 && screen()->npcAlive() == 5; ++i) {
        EXPECT_FLOAT_EQ(enemy->sprite()->position().x, where.x);
        advance(1);
    }
    EXPECT_EQ(screen()->npcAlive(), 4);
    EXPECT_EQ(enemies().size(), 4u);
    EXPECT_EQ(hud()->killCount(), 1);
    EXPECT_EQ(label(hud(), 21), "1");
    // The saved total counts only enemies killed in the standing stance, while the level's own
    // count above takes either.
    EXPECT_EQ(dead_npc, stance == kStandingStance ? 1 : 0);
}

} // namespace
