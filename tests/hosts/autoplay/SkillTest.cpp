// The bot's skill profiles through the real program: each plays level 1 and a later level, and
// between them the misses, body kills, kits, revives, giving up, the failure screen and the way
// back to base are played end to end; a profile's run repeats for its seed and replays exactly.
#include "balance/LevelRun.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game_test::readText;
using game_test::TempDir;
using Outcome = game_test::CommandResult;

Outcome sniper(const TempDir& dir, const std::vector<std::string>& args)
{
    return game_test::runCommand(dir, game_test::shellQuoted(SNIPER_EXE) + " --headless --no-gl --res " +
                                          game_test::shellQuoted(RES_DIR), args);
}

using Result = balance::LevelRun;

std::vector<Result> results(const std::string& out)
{
    return balance::LevelRun::readAll(out);
}

// A first-run save made by the game itself, with some of its values changed.
void writeSave(const TempDir& dir, const std::vector<std::pair<std::string, std::string>>& changes)
{
    ASSERT_EQ(sniper(dir, {"--data-dir", dir.path(), "--frames", "2"}).status, 0);
    std::string save = readText(dir.file("settings.txt"));
    for (const auto& [key, value] : changes) {
        const std::regex line("(\\n[a-z]+ " + key + ") [^\\n]*");
        ASSERT_TRUE(std::regex_search(save, line)) << key;
        save = std::regex_replace(save, line, "$1 " + value);
    }
    dir.write("settings.txt", save);
}

std::vector<std::string> botRun(const TempDir& dir, const std::string& skill, int level, int difficulty,
                                int results)
{
    return {"--data-dir", dir.path(), "--seed", "3", "--date", "2026-12-24", "--lang", "en", "--level",
            std::to_string(level), "--difficulty", std::to_string(difficulty), "--autoplay-skill", skill,
            "--autoplay-levels", std::to_string(results), "--frames", "30000"};
}

// Level 1 on easy, from a first-run save.
struct FirstLevel {
    const char* skill;
    bool misses;        // some shots hit no one
    bool bodyKills;     // some kills were by the body
    bool mostlyHeads;   // more head kills than body kills
};

class SkillOnLevelOne : public ::testing::TestWithParam<FirstLevel> {};

TEST_P(SkillOnLevelOne, WinsItAsThatPlayerWould)
{
    const FirstLevel c = GetParam();
    TempDir dir;
    const Outcome run = sniper(dir, botRun(dir, c.skill, 1, 0, 1));
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<Result> r = results(run.out);
    ASSERT_EQ(r.size(), 1u) << run.out;
    EXPECT_TRUE(r[0].won);
    EXPECT_EQ(r[0].kills, 14);
    EXPECT_GE(r[0].headKills + r[0].bodyKills, 14) << "every kill shows its caption";
    EXPECT_EQ(r[0].misses > 0, c.misses) << run.out;
    EXPECT_EQ(r[0].bodyKills > 0, c.bodyKills) << run.out;
    EXPECT_EQ(r[0].shots > r[0].kills, c.misses || c.bodyKills) << "shots that did not kill" << run.out;
    if (c.mostlyHeads) {
        EXPECT_GT(r[0].headKills, r[0].bodyKills) << run.out;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProfile, SkillOnLevelOne,
                         ::testing::Values(FirstLevel {"novice", true, true, false},
                                           FirstLevel {"casual", true, true, false},
                                           FirstLevel {"expert", false, true, true},
                                           FirstLevel {"perfect", false, false, true}),
                         [](const ::testing::TestParamInfo<FirstLevel>& info) { return std::string(info.param.skill); });

// Level 9 on hard with no rounds and no gold: the soldiers win. The revive cannot be paid, so the
// level is lost; a person then goes back to base, where it sees its gold, and on the next try gives
// up on the revive panel.
struct LaterLevel {
    const char* skill;
    int kits;       // in the save; a kit is used before the end
    int results;
};

class SkillOnALaterLevel : public ::testing::TestWithParam<LaterLevel> {};

TEST_P(SkillOnALaterLevel, LosesWithoutRoundsOrGoldAndGivesUpOnceItKnows)
{
    const LaterLevel c = GetParam();
    TempDir dir;
    writeSave(dir, {{"GameMoney", "0"}, {"gun_zd0", "0"}, {"GameHpNum", std::to_string(c.kits)}});
    const Outcome run = sniper(dir, botRun(dir, c.skill, 9, 2, c.results));
    EXPECT_EQ(run.status, 1) << "a level was lost" << run.err;
    const std::vector<Result> r = results(run.out);
    ASSERT_EQ(r.size(), static_cast<std::size_t>(c.results)) << run.out;
    EXPECT_FALSE(r[0].won);
    EXPECT_EQ(r[0].kills, 0);
    EXPECT_EQ(r[0].shots, 0) << "no rounds, no shots";
    EXPECT_EQ(r[0].kits, c.kits) << run.out;
    EXPECT_EQ(r[0].revives, 0);
    EXPECT_FALSE(r[0].gaveUp) << "the gold was not known: it tried to pay";
    if (c.results > 1) {
        EXPECT_FALSE(r[1].won);
        EXPECT_TRUE(r[1].gaveUp) << "back at base it saw no gold" << run.out;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPerson, SkillOnALaterLevel,
                         ::testing::Values(LaterLevel {"novice", 1, 1}, LaterLevel {"casual", 0, 2},
                                           LaterLevel {"expert", 0, 2}),
                         [](const ::testing::TestParamInfo<LaterLevel>& info) { return std::string(info.param.skill); });

TEST(Skill, ThePerfectBotClearsLevelFourOnHardWithHeadShotsOnly)
{
    TempDir dir;
    writeSave(dir, {{"GameMoney", "0"}, {"gun_zd0", "200"}});
    const Outcome run = sniper(dir, botRun(dir, "perfect", 4, 2, 1));
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<Result> r = results(run.out);
    ASSERT_EQ(r.size(), 1u) << run.out;
    EXPECT_TRUE(r[0].won);
    EXPECT_EQ(r[0].kills, 50);
    EXPECT_EQ(r[0].shots, 50);
    EXPECT_EQ(r[0].headKills, 50) << "every soldier by the head" << run.out;
    EXPECT_EQ(r[0].misses, 0) << run.out;
}

TEST(Skill, APersonWithGoldRevivesAndFightsOn)
{
    // Plenty of gold, no kits: the first time the health runs out the revive is paid and the
    // battle goes on (the run stops in the level, before its result).
    TempDir dir;
    writeSave(dir, {{"GameMoney", "40000"}, {"gun_zd0", "0"}, {"GameHpNum", "0"}});
    std::vector<std::string> args = botRun(dir, "novice", 16, 2, 1);
    args.back() = "4600";
    const Outcome run = sniper(dir, args);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(results(run.out).empty()) << "the level was still on" << run.out;
    const std::string save = readText(dir.file("settings.txt"));
    std::smatch gold;
    ASSERT_TRUE(std::regex_search(save, gold, std::regex("int GameMoney ([0-9]+)")));
    const long spent = 40000 - std::stol(gold[1]);
    EXPECT_GE(spent, 1500) << "a revive paid";
    EXPECT_LT(spent, 3000) << "one revive, and rounds and repairs";
}

TEST(Skill, ARunRepeatsForItsSeedAndItsRecordReplaysExactly)
{
    TempDir a, b, again;
    std::vector<std::string> args = botRun(a, "casual", 1, 1, 1);
    args.back() = "1500";
    const auto withRecord = [&args](const TempDir& dir) {
        std::vector<std::string> run = args;
        run[1] = dir.path();
        run.insert(run.end(), {"--record", dir.file("run.txt"), "--audio-log", dir.file("audio.txt")});
        return run;
    };
    ASSERT_EQ(sniper(a, withRecord(a)).status, 0);
    ASSERT_EQ(sniper(b, withRecord(b)).status, 0);
    const std::string record = readText(a.file("run.txt"));
    EXPECT_NE(record.find(" tilt "), std::string::npos) << "the hand tilts";
    EXPECT_EQ(record, readText(b.file("run.txt"))) << "the same seed plays the same run";
    EXPECT_NE(record, "");

    const Outcome replay = sniper(again, {"--replay", a.file("run.txt"), "--data-dir", again.path(), "--audio-log",
                                          again.file("audio.txt")});
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_TRUE(readText(a.file("audio.txt")) == readText(again.file("audio.txt")));
    EXPECT_TRUE(readText(a.file("settings.txt")) == readText(again.file("settings.txt")));

    const Outcome refused = sniper(again, {"--replay", a.file("run.txt"), "--data-dir", again.path(),
                                           "--autoplay-skill", "novice"});
    EXPECT_EQ(refused.status, 2);
    const Outcome unknown = sniper(again, {"--autoplay-skill", "sharpshooter", "--data-dir", again.path()});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("novice, casual, expert or perfect"), std::string::npos) << unknown.err;
}

} // namespace
