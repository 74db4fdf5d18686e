// Fire control: the clip, the shot cycle, damage by zone and gun, kills, combos and medals, the
// breath and the tune, repairs, and a frozen battle.
#include "LevelFixture.h"

#include "app/LanguageVariant.h"
#include "engine/Engine.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MotionStreak.h"
#include "state/GameState.h"
#include "state/NumberLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using battle_test::kBreathButtonCentre;
using battle_test::kFireButtonCentre;
using battle_test::LevelFixture;

// Plays levels through touches on the scope and its buttons, and reads the outcome from the game's
// globals, the log of sounds, the saved text and the pictures shown. The usual path is startLevel
// with a function that presets the globals, one frame, a zoom onto a panorama point, then fireShot
// and a wait of kShellFrames before the next shot. Tests of damage, kills and medals freeze a wave
// first and search for a point with known zones, because the expected figures depend on which
// zones lie under the crosshair. A test with several cases leaves the level before it starts the
// next.
constexpr int kShellFrames = 46;   // a shell lands on its 44th frame; the button is ready after

class FireLayerTest : public LevelFixture {
protected:
    // A level with its first wave frozen where it stands.
    void startFrozenWave(int level, const std::function<void()>& setUp = {})
    {
        startLevel(level, 0, setUp);
        advance(1);
        // A failed ASSERT in a helper returns from the helper alone; the calling test goes on to
        // its own checks.
        ASSERT_TRUE(waitForWave());
        for (const engine::Ref<Enemy>& enemy : enemies())
            enemy->pauseAll();
    }
    // The zones of enemy holding the panorama point p, one bit each, and how far p lies inside
    // the nearest edge of them.
    static unsigned zonesAt(const Enemy& enemy, const engine::Point& p, float& margin)
    {
        unsigned mask = 0;
        // Starts above any real distance, so the first zone looked at replaces it.
        margin = 1e9f;
        for (int zone = 0; zone < kZoneCount; ++zone) {
            const engine::Rect r = enemy.sprite()->GetFrameCollideFromIndex(zone);
            // The smallest of the four distances to the edges, negative when p is outside. For a
            // zone from 10 to 20 both ways, (12, 15) gives 2 and (23, 15) gives -3; a point right
            // on an edge gives 0 and counts as inside.
            const float inside = std::min({p.x - r.minX(), r.maxX() - p.x, p.y - r.minY(), r.maxY() - p.y});
            if (inside >= 0) {
                mask |= 1u << zone;
                margin = std::min(margin, inside);
            } else {
                // Zones that miss p count towards the margin as well: a point just outside a zone
                // is as uncertain as one just inside, since a small shift in aim would change the
                // mask.
                margin = std::min(margin, -inside);
            }
        }
        return mask;
    }
    // Aims the scope at a whole panorama point of some enemy that lies under zones that want
    // accepts (one bit per zone), clear of the HUD's buttons. The enemy, or null when no enemy
    // has such a point; mask gets the zones the crosshair then covers.
    Enemy* aimAt(const std::function<bool(unsigned)>& want, unsigned& mask)
    {
        for (const engine::Ref<Enemy>& enemy : enemies()) {
            const engine::Rect body = enemy->sprite()->GetFrameCollideFromIndex(3);
            const engine::Rect head = enemy->sprite()->GetFrameCollideFromIndex(kHeadZone);
            // The search box spans the body zone and the head together, so one scan serves both
            // head and body requests.
            const float x0 = std::min(body.minX(), head.minX()), x1 = std::max(body.maxX(), head.maxX());
            const float y0 = std::min(body.minY(), head.minY()), y1 = std::max(body.maxY(), head.maxY());
            for (float x = std::floor(x0); x <= x1; ++x)
                for (float y = std::floor(y0); y <= y1; ++y) {
                    float margin = 0;
                    // The order of the tests matters: zonesAt sets margin, so margin can only be
                    // compared after that call. The limits keep the touch, at 0.8 of the panorama
                    // point, within 72 to 728 across and 32 to 336 up. Points nearer than 0.3 to a
                    // zone's edge are passed over.
                    if (x < 90 || x > 910 || y < 40 || y > 420 || !want(zonesAt(*enemy, {x, y}, margin)) || margin < 0.3f)
                        continue;
                    // The scope centres on the whole panorama point under the touch.
                    tap({(x + 0.5f) * 0.8f, (y + 0.5f) * 0.8f});
                    // The tap above aims at the middle of a whole point so that rounding cannot
                    // pick its neighbour: x = 500 is touched at 400.4, which divided by 0.8 is
                    // 500.5, and the whole part is 500 again.
                    advance(battle_test::kZoomFrames);
                    // The mask is built afresh from isHit, the game's own answer with the scope
                    // up. The geometry only proposes a point; want must accept this mask too
                    // before the enemy is returned, still under the crosshair.
                    mask = 0;
                    for (int zone = 0; zone < kZoneCount; ++zone)
                        mask |= enemy->isHit(zone) ? 1u << zone : 0u;
                    if (want(mask))
                        return enemy.get();
                    tap({400, 300});   // out again
                }
        }
        return nullptr;
    }
    // Wants exactly these zones and no others: 1u << 3 refuses a point where zone 3 overlaps
    // another one, so a body shot has a single zone's effect.
    Enemy* aimAt(unsigned exactly)
    {
        unsigned mask = 0;
        return aimAt([exactly](unsigned m) { return m == exactly; }, mask);
    }
    void fireShot()
    {
        // The fire button gets finger 5 while the breath tests use finger 3, which keeps the two
        // touches apart. Press and release carry the same number, so they form one touch.
        press(kFireButtonCentre, 5);
        release(kFireButtonCentre, 5);
    }
    // The damage one shot does to enemy with the crosshair where it is now, zone by zone.
    static int expectedDamage(const Enemy& enemy)
    {
        int damage = 0;
        for (int zone = 0; zone < kZoneCount; ++zone)
            if (enemy.isHit(zone))
                damage += zone == kHeadZone ? 15 : GameGun_Index + 1;
        return damage;
    }
    // The clip's cartridges are children of the fire layer tagged 50 to 54; 54 is the top one and
    // goes first.
    static bool hasCartridge(int i) { return fire()->childByTag(50 + i) != nullptr; }
};

// Fires one full clip and watches the cartridges go from the top down. Shot 1 removes index 4 and
// leaves 3, shot 4 removes 1 and leaves 0. The fifth shot is not checked in between, because the
// empty clip is refilled.
TEST_F(FireLayerTest, TheFirstFrameFillsTheClipAndTheSixthShotFindsItRefilled)
{
    startLevel(0);
    advance(1);
    EXPECT_EQ(framesOf("danjia.mp3"), (std::vector<unsigned long> {1}));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(hasCartridge(i)) << i;
    zoomOnto({500, 500});
    for (int shot = 1; shot <= 5; ++shot) {
        fireShot();
        if (shot < 5) {
            EXPECT_FALSE(hasCartridge(5 - shot)) << "shot " << shot << " takes the top cartridge";
            EXPECT_TRUE(hasCartridge(4 - shot));
        }
        advance(kShellFrames);
    }
    EXPECT_EQ(countOf("fire_0.mp3"), 5u);
    EXPECT_EQ(countOf("danjia.mp3"), 2u) << "refilled the frame after the fifth shot";
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(hasCartridge(i)) << i;
    // Fifty rounds less five shots. The refill costs nothing by itself: rounds are spent by the
    // shot, not by loading the clip.
    EXPECT_EQ(gun_zd[0], 45);
    EXPECT_EQ(hit_zd, 5);
    EXPECT_EQ(label(hud(), kTagLevelRounds), "45");
    // Each shot wears the gun by 0.01, so five take it from 1 to 0.95.
    EXPECT_NEAR(gun_mosun[0], 0.95f, 1e-5);
}

TEST_F(FireLayerTest, OneShotPerShellFlightAndEachShotPlaysItsCuesInOrder)
{
    startLevel(0, 0, [] { GameGun_Index = 2; });
    advance(1);
    zoomOnto({500, 500});
    fireShot();
    const std::vector<std::string> calls = audioCalls();
    ASSERT_GE(calls.size(), 2u);
    // The last two calls are compared by position, since the order of the cues is what matters
    // here, not just their presence.
    EXPECT_EQ(calls[calls.size() - 2], "effect hit_sound_0.mp3");
    EXPECT_EQ(calls.back(), "effect fire_2.mp3");
    EXPECT_TRUE(shows("hit_1.png"));
    advance(20);
    fireShot();
    EXPECT_EQ(countOf("fire_2.mp3"), 1u) << "the shell is still in the air";
    EXPECT_EQ(gun_zd[2], 49);
    // With the 20 frames above this makes 44, the length of a shell's flight; only then does the
    // button show its ready picture and the next shot go off.
    advance(kShellFrames - 22);
    EXPECT_TRUE(shows("hit_0.png"));
    fireShot();
    EXPECT_EQ(countOf("fire_2.mp3"), 2u);
}

TEST_F(FireLayerTest, WithoutRoundsTheFireButtonShowsTheTipsAndSpendsNothing)
{
    startLevel(0, 0, [] { gun_zd[0] = 0; });
    advance(1);
    zoomOnto({500, 500});
    fireShot();
    EXPECT_EQ(countOf("no_zd.mp3"), 1u);
    EXPECT_EQ(countOf("fire_0.mp3"), 0u);
    EXPECT_EQ(hit_zd, 0);
    EXPECT_TRUE(hasCartridge(4));
    bool tip = false, roundsTip = false;
    // A blinking picture can be hidden on any single frame, so each tip needs to be seen just once
    // within 12 frames.
    for (int i = 0; i < 12; ++i) {   // both blink
        advance(1);
        tip = tip || shows("no_zd.png");
        roundsTip = roundsTip || shows(localizedName("ts_zd.png"));
    }
    EXPECT_TRUE(tip);
    EXPECT_TRUE(roundsTip);
}

struct DamageCase {
    int gun;
    bool head;        // the head under the crosshair, with the body zones that cover it
    int bodyDamage;   // a body zone's points
};

// Fires one shot per case at an enemy with 6 hit points. Gun 0 on a body zone leaves 6 - 1 = 5.
// Gun 3 on a head that one body zone also covers leaves 6 - 15 - 4 = -13, so hit points are not
// held at zero.
TEST_F(FireLayerTest, AHeadTakesFifteenAndABodyZoneOneToFourByGun)
{
    const DamageCase cases[] = {{0, false, 1}, {1, false, 2}, {2, false, 3}, {3, false, 4}, {0, true, 1}, {3, true, 4}};
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "gun " << c.gun << (c.head ? " head" : " body"));
        startFrozenWave(13, [&] { GameGun_Index = c.gun; });   // 6 hit points
        unsigned zones = 1u << 3;
        // The head is bit 0. A head may be covered by body zones too, so aimAt writes the real
        // mask back into zones and the expected damage is worked out from it; a body case asks for
        // zone 3 alone.
        Enemy* target = c.head ? aimAt([](unsigned m) { return (m & 1u) != 0; }, zones) : aimAt(zones);
        ASSERT_NE(target, nullptr);
        int bodyZones = 0;
        for (int zone = 1; zone < kZoneCount; ++zone)
            bodyZones += (zones >> zone) & 1u;
        fireShot();
        EXPECT_EQ(target->hitPoints(), 6 - (c.head ? 15 : 0) - bodyZones * c.bodyDamage);
        leaveLevel();
    }
}

// Each further kill within 210 frames of the last plays the next combo cue: the second kill
// combo_0, the third combo_1. The wait of 212 frames lets the series lapse, so the fourth kill is
// a first one again and adds no cue.
TEST_F(FireLayerTest, KillsAreBookedAndASeriesWithin210FramesPlaysTheComboCues)
{
    startFrozenWave(0, [] { GameGun_Index = 3; });   // a body zone kills a 2-point enemy
    Enemy* target = aimAt(1u << 3);
    ASSERT_NE(target, nullptr);
    // The frozen enemy stays under the crosshair: each shot at it books a kill.
    fireShot();
    EXPECT_EQ(CJ_deadNpcNum, 1);
    EXPECT_EQ(EveryDay[0][1], 1);
    EXPECT_EQ(head_npc, 0);
    EXPECT_EQ(countOf("combo_0.mp3"), 0u) << "the first kill of a series is silent";
    advance(10);
    EXPECT_TRUE(shows("ball_1.png"));
    advance(kShellFrames);
    fireShot();
    EXPECT_EQ(countOf("combo_0.mp3"), 1u);
    advance(kShellFrames);
    fireShot();
    EXPECT_EQ(countOf("combo_1.mp3"), 1u);
    advance(212);
    fireShot();
    EXPECT_EQ(countOf("combo_0.mp3"), 1u) << "the series ended 210 frames after its last kill";
    EXPECT_EQ(countOf("combo_2.mp3"), 0u);
    EXPECT_EQ(CJ_deadNpcNum, 4);
    EXPECT_NE(storeText().find("int CJ_deadNpcNum 4"), std::string::npos) << "saved by the shot";
}

// One shot is booked once per zone it covers. With the head and two body zones covered is 3: one
// head kill, two in CJ_deadNpcNum, and three in EveryDay[0][1], which counts the head as well. The
// second of these kills already continues a series, hence the combo cue.
TEST_F(FireLayerTest, AHeadShotBooksAHeadKillAndEveryFurtherZoneAKillMore)
{
    startFrozenWave(0);
    unsigned zones = 0;
    Enemy* target = aimAt([](unsigned m) { return (m & 1u) != 0; }, zones);
    ASSERT_NE(target, nullptr);
    int covered = 0;
    for (int zone = 0; zone < kZoneCount; ++zone)
        covered += (zones >> zone) & 1u;
    fireShot();
    EXPECT_EQ(head_npc, 1);
    EXPECT_EQ(CJ_baooHead, 1);
    EXPECT_EQ(EveryDay[0][0], 1);
    EXPECT_EQ(CJ_deadNpcNum, covered - 1);
    EXPECT_EQ(EveryDay[0][1], covered);
    EXPECT_EQ(countOf("combo_0.mp3"), covered > 1 ? 1u : 0u);
    advance(10);
    EXPECT_TRUE(shows("ball_0.png"));
    EXPECT_TRUE(drawnOverTheHudNumbers("ball_0.png"));
}

TEST_F(FireLayerTest, AMissLeavesAnImpactAndSavesNothing)
{
    startFrozenWave(0);
    zoomOnto({5, 595});   // the sky in the corner
    const std::string before = storeText();
    fireShot();
    // hit_zd counts shots fired, so a miss raises it too.
    EXPECT_EQ(hit_zd, 1);
    EXPECT_EQ(storeText(), before);
    advance(3);
    // Either impact picture will do; the test does not depend on which one is drawn.
    EXPECT_TRUE(shows("bao_1.png") || shows("bao_2.png"));
}

// The counts are set one short of a threshold, or past it, so that a single shot decides the case.
struct MedalCase {
    const char* what;
    int bodyKills, headKills, medal;   // before the shot
    bool head;                          // the shot kills by the head, else by a body zone
    int medalAfter;
    const char* popUp;                  // null for none
};

// A medal depends on the count the kill has just raised. Body kills going from 9 to 10 give medal
// 1 and show cj_0.png, so medal n goes with picture n - 1. Body kills going from 10 to 11 give
// nothing, because the count must land on the threshold.
TEST_F(FireLayerTest, AMedalComesOnTheKillThatReachesItsThresholdOnly)
{
    const MedalCase cases[] = {
        {"10 body kills", 9, 0, 0, false, 1, "cj_0.png"},
        {"30 head shots", 20, 29, 1, true, 2, "cj_1.png"},
        {"80 body kills", 79, 30, 2, false, 3, "cj_2.png"},
        {"80 head shots", 100, 79, 3, true, 4, "cj_3.png"},
        {"300 body kills", 299, 80, 4, false, 5, "cj_4.png"},
        {"not again at 11", 10, 0, 1, false, 1, nullptr},
        {"30 head shots after 80 body kills sets it back", 100, 29, 3, true, 2, "cj_1.png"},
        {"a body kill does not look at the head count", 50, 30, 1, false, 1, nullptr},
    };
    for (const MedalCase& c : cases) {
        SCOPED_TRACE(c.what);
        startFrozenWave(0, [&] {
            CJ_deadNpcNum = c.bodyKills;
            CJ_baooHead = c.headKills;
            CJ_xunzhang = c.medal;
            GameGun_Index = 3;   // 4 points: a body zone kills a 2-point enemy
        });
        unsigned zones = 0;
        Enemy* target = c.head ? aimAt([](unsigned m) { return (m & 1u) != 0; }, zones) : aimAt(1u << 3);
        ASSERT_NE(target, nullptr);
        fireShot();
        EXPECT_EQ(CJ_xunzhang, c.medalAfter);
        advance(10);
        for (int m = 0; m < 5; ++m) {
            const std::string name = "cj_" + std::to_string(m) + ".png";
            // All five pictures are checked, so a wrong medal shown beside the right one fails as
            // well. The null test comes first because a string must not be compared with a null
            // pointer.
            EXPECT_EQ(shows(name), c.popUp != nullptr && name == c.popUp) << name;
        }
        if (c.popUp) {
            EXPECT_TRUE(drawnOverTheHudNumbers(c.popUp));
        }
        EXPECT_TRUE(drawnOverTheHudNumbers(c.head ? "ball_0.png" : "ball_1.png"));
        EXPECT_NE(storeText().find("int CJ_xunzhang " + std::to_string(c.medalAfter)), std::string::npos);
        leaveLevel();
    }
}

// Both counts already stand on a threshold, 80 body kills and 30 head shots. A check made on each
// hit instead of each kill would change the medal here, though three hits of one point only bring
// the enemy from 6 to 3.
TEST_F(FireLayerTest, HitsThatKillNoOneNeverFlipTheMedals)
{
    startFrozenWave(13, [] {   // 6 hit points: gun 0 needs six body hits
        CJ_deadNpcNum = 80;
        CJ_baooHead = 30;
        CJ_xunzhang = 2;
    });
    Enemy* target = aimAt(1u << 3);
    ASSERT_NE(target, nullptr);
    for (int shot = 0; shot < 3; ++shot) {
        fireShot();
        advance(kShellFrames);
    }
    EXPECT_EQ(target->hitPoints(), 3);
    EXPECT_EQ(CJ_xunzhang, 2);
    EXPECT_FALSE(shows("cj_2.png"));
    EXPECT_FALSE(shows("cj_1.png"));
}

TEST_F(FireLayerTest, TheBreathPausesTheTuneAndEveryWayOfLettingGoRestartsIt)
{
    // Let go by the finger, by a zoom out with a second finger, by leaving the level.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        startLevel(0);
        advance(1);
        zoomOnto({500, 300});
        // Marks the length of the log before the hold, so that rewinds from the start of the level
        // are cut off below and only those of this hold are counted.
        const std::size_t rewinds = audioCalls().size();
        press(kBreathButtonCentre, 3);
        EXPECT_EQ(audioCalls().back(), "pause");
        EXPECT_TRUE(fire()->isBreathHeld());
        EXPECT_TRUE(shows("huxi_1.png"));
        EXPECT_TRUE(shows("crmar_0_1.png"));
        if (way == 0)
            release(kBreathButtonCentre, 3);
        else if (way == 1)
            tap({400, 300});
        else {
            leaveLevel();
        }
        std::vector<std::string> calls = audioCalls();
        calls.erase(calls.begin(), calls.begin() + static_cast<long>(rewinds));
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "rewind"), 1);
        if (way < 2) {
            EXPECT_FALSE(fire()->isBreathHeld());
            // After a plain release the scope is still up and shows its resting picture; after the
            // zoom out neither scope picture is left.
            EXPECT_EQ(way == 0, shows("crmar_0_0.png"));
            EXPECT_FALSE(shows("crmar_0_1.png"));
            // Lifting the finger once the hold is over must not restart the tune again, so the
            // last call stays what it was.
            release(kBreathButtonCentre, 3);
            EXPECT_EQ(audioCalls().back(), way == 0 ? "rewind" : calls.back()) << "one rewind for one hold";
        }
        leaveLevel();
    }
}

// The press uses the first frame and 373 more make 374, with the breath still held; the next one
// is the 375th and ends it. The breath and the touch end apart: the tune restarts on release, not
// when the breath runs out.
TEST_F(FireLayerTest, ANewGunHoldsTheBreath375FramesAndTheTuneWaitsForTheFinger)
{
    startLevel(0);
    advance(1);
    zoomOnto({500, 300});
    press(kBreathButtonCentre, 3);   // the first of 375 frames
    advance(373);
    EXPECT_TRUE(fire()->isBreathHeld());
    advance(1);
    EXPECT_FALSE(fire()->isBreathHeld());
    EXPECT_TRUE(shows("crmar_0_0.png"));
    EXPECT_TRUE(shows("huxi_1.png")) << "the button stays pressed";
    EXPECT_NE(audioCalls().back(), "rewind");
    release(kBreathButtonCentre, 3);
    EXPECT_EQ(audioCalls().back(), "rewind");
}

// At 0.01 a shot the gun stands near 0.90 after ten shots and 0.89 after eleven, when the button
// appears. Sixty shots bring it to about 0.40 and the next one below. The 100 rounds keep the gun
// from running dry before shot 61.
TEST_F(FireLayerTest, WearShowsTheRepairButtonAfterTheEleventhShotAndScattersFromTheSixtyFirst)
{
    startLevel(0, 0, [] { gun_zd[0] = 100; });
    advance(1);
    zoomOnto({500, 560});   // the sky
    for (int shot = 1; shot <= 61; ++shot) {
        fireShot();
        advance(kShellFrames);
        if (shot == 10 || shot == 11) {
            EXPECT_EQ(shows("ui_xf.png"), shot == 11) << "after shot " << shot;
        }
        if (shot == 60) {
            EXPECT_GE(gun_mosun[0], 0.4f) << "no scatter yet";
        }
    }
    EXPECT_LT(gun_mosun[0], 0.4f);
}

struct RepairCase {
    int gold;
    bool repaired;
};

// One coin short and the exact price: 149 leaves gold and wear untouched and shows the tip, 150 is
// spent to zero and restores the gun to 1. The repair sound plays either way, so it does not tell
// whether the repair was paid for.
TEST_F(FireLayerTest, RepairingGunTwoAtThreeQuartersCostsOneHundredAndFifty)
{
    for (const RepairCase c : {RepairCase {149, false}, RepairCase {150, true}}) {
        SCOPED_TRACE(c.gold);
        startLevel(0, 0, [&] {
            GameGun_Index = 2;
            gun_mosun[2] = 0.75f;
            GameMoney = c.gold;
        });
        advance(1);
        zoomOnto({500, 300});
        const std::size_t repairs = countOf("weixiu.mp3");
        ASSERT_TRUE(tapFrame("ui_xf.png"));
        EXPECT_EQ(countOf("weixiu.mp3"), repairs + 1);
        EXPECT_EQ(GameMoney, c.repaired ? 0 : 149);
        EXPECT_FLOAT_EQ(gun_mosun[2], c.repaired ? 1.0f : 0.75f);
        advance(20);
        EXPECT_EQ(shows(localizedName("no_money.png")), !c.repaired);
        EXPECT_EQ(shows("ui_xf.png"), !c.repaired) << "the button goes with the wear";
        leaveLevel();
    }
}

TEST_F(FireLayerTest, TheButtonsSwallowTheirTouchesButDoNothingWhileTheBattleStands)
{
    startLevel(0);
    advance(1);
    zoomOnto({500, 300});
    hud()->hurtPlayer(2);   // down: the revive panel stops the battle
    advance(2);
    ASSERT_TRUE(shows("fh_bg.png"));
    fireShot();
    press(kBreathButtonCentre, 3);
    release(kBreathButtonCentre, 3);
    EXPECT_EQ(countOf("fire_0.mp3"), 0u);
    EXPECT_EQ(countOf("huxi.mp3"), 0u);
    EXPECT_EQ(gun_zd[0], 50);
    EXPECT_EQ(hit_zd, 0);
    // A touch that fell through the buttons would have zoomed the battlefield out, so an unchanged
    // scale shows they still took it.
    EXPECT_EQ(screen()->scale(), 3.4f) << "the touch did not reach the battlefield";
}

TEST_F(FireLayerTest, ATracerGoesOnceItsTrailHasFaded)
{
    startLevel(0);
    advance(1);
    zoomOnto({500, 300});
    fireShot();
    // The qualified name picks the counter of nodes by type; countOf alone is the fixture's
    // counter of sounds.
    EXPECT_EQ(battle_test::countOf<engine::MotionStreak>(engine().runningScene()), 1);
    advance(3);
    advance(12);
    EXPECT_EQ(battle_test::countOf<engine::MotionStreak>(engine().runningScene()), 0);
}

} // namespace
