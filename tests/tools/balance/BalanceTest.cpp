// The balance tool: the bot's two lines of a level result and the save's gold are read as written
// (a run cut off before its result counts as unfinished), and the report's tables, summary and
// charts tell what the campaigns did.
#include "balance/Report.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using balance::Attempt;
using balance::LevelRun;

const char* const kWon = "host command: setSMS 203\n"
                         "level 2 difficulty 1 frames 6000 kills 25 shots 40 head-shots 9 result won\n"
                         "  seen head-kills 10 body-kills 15 misses 6 kits 1 revives 2 health 0.75 clock 240 "
                         "breath-outs 3 gave-up no\n";

TEST(BalanceRun, ReadsTheBotsLinesAndTheGold)
{
    LevelRun r;
    ASSERT_TRUE(r.readOutput(kWon));
    EXPECT_TRUE(r.won);
    EXPECT_EQ(r.frames, 6000);
    EXPECT_EQ(r.kills, 25);
    EXPECT_EQ(r.shots, 40);
    EXPECT_EQ(r.headKills, 10);
    EXPECT_EQ(r.bodyKills, 15);
    EXPECT_EQ(r.kits, 1);
    EXPECT_EQ(r.revives, 2);
    EXPECT_FLOAT_EQ(r.health, 0.75f);
    EXPECT_EQ(r.clock, 240);

    const struct {
        const char* out;
        const char* why;
    } unfinished[] = {
        {"", "no output"},
        {"level 2 difficulty 1 frames 6000 kills 25 shots 40 head-shots 9 result won\n", "no second line"},
        {"  seen head-kills 1 body-kills 0 misses 0 kits 0 revives 0 health 1.00 clock 1 breath-outs 0 gave-up no\n",
         "no summary"},
    };
    for (const auto& c : unfinished) {
        LevelRun u;
        EXPECT_FALSE(u.readOutput(c.out)) << c.why;
        EXPECT_FALSE(u.won) << c.why;
    }

    LevelRun g;
    EXPECT_TRUE(g.readGold("int GameHpNum 0\nint GameMoney 1234\nint GameMoneyBox 7\n"));
    EXPECT_EQ(g.gold, 1234);
    EXPECT_FALSE(LevelRun().readGold("int NotGameMoney 5\n"));
}

Attempt attempt(int level, bool won, long gold)
{
    Attempt a;
    a.level = level;
    a.run.finished = true;
    a.run.won = won;
    a.run.frames = 60 * 100;
    a.run.clock = 200;
    a.run.kills = 10;
    a.run.shots = 20;
    a.run.headKills = 3;
    a.run.bodyKills = 9;
    a.run.health = 0.5f;
    a.run.gold = gold;
    return a;
}

TEST(BalanceReport, TablesSummaryAndChartsTellWhatTheCampaignsDid)
{
    game_test::TempDir dir;
    balance::Report report({"novice", "perfect"}, 3, 2);
    // Novice on easy: one campaign loses level 1 once and then wins it, then stops on level 2;
    // the other never clears level 1.
    report.add("novice", 0, {attempt(1, false, 500), attempt(1, true, 900), attempt(2, false, 100)});
    report.add("novice", 0, {attempt(1, false, 300), attempt(1, false, 200), attempt(1, false, 100)});
    report.add("perfect", 0, {attempt(1, true, 1000), attempt(2, true, 2000), attempt(3, true, 3000)});
    std::string error;
    ASSERT_TRUE(report.write(dir.file("balance.md"), error)) << error;
    const std::string md = game_test::readText(dir.file("balance.md"));

    EXPECT_NE(md.find("on easy it clears level 1 in 1 of 5 tries and its campaigns end after level 0, 1"),
              std::string::npos) << md.substr(0, 1500);
    // Level 1 of the novice: 5 tries, 1 won; clock 100 of 200 s; health of the won try; 100 shots
    // for 50 kills; 15 of 60 captions by the head; gold after each campaign's last try: 900 and 100.
    EXPECT_NE(md.find("| 1 | 5 | 20 % | 50 % | 50 % | 2.00 | 25 % | 0.00 | 0.00 | 500 |"), std::string::npos)
        << md;
    EXPECT_NE(md.find("| 3 | 0 | not reached |"), std::string::npos) << md;
    EXPECT_NE(md.find("| 3 | 1 | 100 % |"), std::string::npos) << "the perfect bot's level 3" << md;
    EXPECT_NE(md.find("![Won tries by level, per profile and difficulty](balance/win-rate.png)"), std::string::npos);
    for (const char* chart : {"balance/win-rate.png", "balance/gold.png"})
        EXPECT_EQ(game_test::readText(dir.file(chart)).substr(0, 4), "\x89PNG") << chart;
}

} // namespace
