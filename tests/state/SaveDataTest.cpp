/*
 * Checks how the game's saved globals travel to and from the text store: what a first start
 * writes, what a save and restart bring back, and what becomes of missing, mistyped, cut or
 * out-of-range lines. The usual path is to put a store in place, through readData() and saveData()
 * or as raw text, then call restart() and compare the globals and the file's lines. The globals
 * and Settings::shared() outlive a single test, so restart() resets the globals before it opens
 * and reads the file. The additions that keep gold and counts in range are tested apart from the
 * store.
 */
#include "StateTestSupport.h"

#include "engine/core/Settings.h"
#include "state/GameState.h"
#include "state/SaveData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>
#include <functional>
#include <limits>

using state_test::storeLines;

namespace {

class SaveDataTest : public game_test::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // No file exists at this path yet, so a test that goes straight to readData() sees a first
        // start. A test that wants other contents writes the file and calls restart(), which opens
        // it anew.
        engine::Settings::shared().open(storeFile());
    }

    // The copy kept of a damaged store has this same path with ".damaged" added.
    std::string storeFile() const { return dir_.file("settings.txt"); }
    // A second start of the game: everything in memory is gone, the file is loaded again.
    void restart()
    {
        // The reset comes first: without it, a value still in memory from before could pass for
        // one loaded from the file.
        resetGameState();
        engine::Settings::shared().open(storeFile());
        readData();
    }

    game_test::TempDir dir_;
};

// The store of a first start, line by line in the store's text format.
std::multiset<std::string> firstRunLines()
{
    // A multiset, so a key written twice fails the comparison as surely as a missing one. The
    // values are literals, not the kStart constants, so a changed constant shows here too. With
    // the loops below the list comes to 72 lines.
    std::multiset<std::string> lines {
        "bool tulvex true",        "int CJ_baooHead 0",    "int CJ_deadNpcNum 0", "int GameMoney 40000",
        "int GameDifficulty 0",    "int CJ_xunzhang 0",    "int GameHpNum 0",     "int GameEqul_Index 0",
        "int GameGun_Index 0",     "int dead_npc 0",       "int head_npc 0",      "int hit_zd 0",
        "bool firstOpen false",
    };
    // In a lock 0 means open and 1 locked, so only level 0 can be played at first.
    for (int i = 0; i < 16; ++i) {
        lines.insert("int GameLevelSuf" + std::to_string(i) + (i == 0 ? " 0" : " 1"));
        lines.insert("int SaveGameXing" + std::to_string(i) + " 0");
    }
    // Slot states are 0 in use, 1 owned and 2 not bought: the first slot starts in use, the other
    // six not bought.
    for (int i = 0; i < 7; ++i)
        lines.insert("int shop_button_index" + std::to_string(i) + (i == 0 ? " 0" : " 2"));
    // A whole float is written without a decimal point, so only the type word tells "float
    // gun_mosun0 1" from an int.
    for (int i = 0; i < 5; ++i)
        lines.insert("float gun_mosun" + std::to_string(i) + " 1");
    for (int i = 0; i < 4; ++i)
        lines.insert("int gun_zd" + std::to_string(i) + " 50");
    // Row and column follow each other without a separator: EveryDay[1][3] is stored as
    // EveryDay13.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
            lines.insert("int EveryDay" + std::to_string(row) + std::to_string(column) + " 0");
    for (int i = 0; i < 3; ++i)
        lines.insert("int GameDay" + std::to_string(i) + " 0");
    return lines;
}

TEST_F(SaveDataTest, FirstStartWritesTheDefaultsUnderTheirKeysAndTypes)
{
    readData();
    EXPECT_EQ(storeLines(storeFile()), firstRunLines());

    // These two changes stay in memory, as saveData() is not called, so the restart has to bring
    // back 40000 and 50 from the file.
    GameMoney = 1;
    gun_zd[2] = 3;
    restart();
    EXPECT_EQ(GameMoney, kStartMoney);
    EXPECT_EQ(gun_zd[2], kStartRounds);
    EXPECT_EQ(shop_button_index, kStartShopSlots);
    EXPECT_EQ(GameLevelSuf, kStartLevelLocks);
    EXPECT_FLOAT_EQ(gun_mosun[4], 1.0f);
    EXPECT_EQ(storeLines(storeFile()), firstRunLines());   // reading writes nothing
}

// Each global gets at least one value unlike its first-run one, since a key that saveData() left
// out would otherwise still look right after the restart. Arrays are changed at their ends or in
// full to catch a loop that stops short.
TEST_F(SaveDataTest, EverySavedGlobalSurvivesARestart)
{
    readData();
    CJ_baooHead = 7;
    CJ_deadNpcNum = 31;
    GameMoney = 123456;
    GameDifficulty = 2;
    CJ_xunzhang = 4;
    GameHpNum = 9;
    GameEqul_Index = 2;
    GameGun_Index = 3;
    dead_npc = 88;
    head_npc = 12;
    hit_zd = 400;
    firstOpen = true;
    GameLevelSuf[1] = kLevelOpen;
    SaveGameXing[0] = 3;
    SaveGameXing[15] = 1;
    shop_button_index = {1, 1, 0, 2, 1, 2, 2};
    gun_mosun = {0.37f, 0.5f, 0.01f, 0.0f, 0.99f};
    gun_zd = {0, 5, 500, 50};
    EveryDay[1][1] = 1;
    EveryDay[0][2] = 6;
    GameDay = {2026, 12, 23};
    saveData();

    const auto lines = storeLines(storeFile());
    EXPECT_EQ(lines.count("int EveryDay11 1"), 1u);
    // Nine significant digits are enough to bring any float back bit for bit, which the exact
    // comparison with 0.37f below relies on.
    EXPECT_EQ(lines.count("float gun_mosun0 0.370000005"), 1u);

    restart();
    EXPECT_EQ(CJ_baooHead, 7);
    EXPECT_EQ(CJ_deadNpcNum, 31);
    EXPECT_EQ(GameMoney, 123456);
    EXPECT_EQ(GameDifficulty, 2);
    EXPECT_EQ(CJ_xunzhang, 4);
    EXPECT_EQ(GameHpNum, 9);
    EXPECT_EQ(GameEqul_Index, 2);
    EXPECT_EQ(GameGun_Index, 3);
    EXPECT_EQ(dead_npc, 88);
    EXPECT_EQ(head_npc, 12);
    EXPECT_EQ(hit_zd, 400);
    EXPECT_TRUE(firstOpen);
    EXPECT_EQ(GameLevelSuf[1], kLevelOpen);
    // Level 2 was not touched, so opening level 1 must not have spilled into the next key.
    EXPECT_EQ(GameLevelSuf[2], kLevelLocked);
    EXPECT_EQ(SaveGameXing[0], 3);
    EXPECT_EQ(SaveGameXing[15], 1);
    EXPECT_EQ(shop_button_index, (std::array<int, 7> {1, 1, 0, 2, 1, 2, 2}));
    EXPECT_EQ(gun_mosun[0], 0.37f);   // exactly, as a float
    EXPECT_EQ(gun_mosun[2], 0.01f);
    EXPECT_EQ(gun_mosun[3], 0.0f);
    EXPECT_EQ(gun_zd, (std::array<int, 4> {0, 5, 500, 50}));
    EXPECT_EQ(EveryDay[1][1], 1);
    EXPECT_EQ(EveryDay[0][2], 6);
    EXPECT_EQ(GameDay, (std::array<int, 3> {2026, 12, 23}));
}

TEST_F(SaveDataTest, MissingKeysReadAsZero)
{
    // With the marker present the store counts as complete, so absent keys read as zero and not as
    // their first-run values: gun_zd[0] becomes 0, where a first start gives 50.
    game_test::writeText(storeFile(), "bool tulvex true\nint GameMoney 77\n");
    restart();
    EXPECT_EQ(GameMoney, 77);
    EXPECT_EQ(GameLevelSuf[5], kLevelOpen);          // a missing lock: the level is open
    EXPECT_EQ(shop_button_index[3], kSlotInUse);
    EXPECT_EQ(gun_zd[0], 0);
    EXPECT_EQ(gun_mosun[1], 0.0f);
    EXPECT_EQ(GameDay[0], 0);
    EXPECT_FALSE(firstOpen);
}

// The marker is the last line of the file (keys are sorted), so a file cut at a line end, a lost
// marker line or a marker of another type leave the progress without it.
TEST_F(SaveDataTest, AStoreWithoutTheMarkerKeepsItsProgressAndACopy)
{
    readData();
    GameMoney = 123456;
    GameLevelSuf[1] = kLevelOpen;
    shop_button_index[2] = kSlotOwned;
    gun_zd[3] = 7;
    saveData();
    const std::string saved = game_test::readText(storeFile());
    ASSERT_EQ(saved.substr(saved.size() - 17), "bool tulvex true\n");
    // In the sorted file everything from gun_zd3 on goes, including head_npc, hit_zd, the shop
    // slots and the marker. GameMoney, the level locks and gun_mosun sort earlier and remain.
    const std::string cut = saved.substr(0, saved.find("int gun_zd3"));   // ends at a line end

    const std::vector<std::pair<const char*, std::string>> cases = {
        {"cut at a line end", cut},
        {"marker line removed", saved.substr(0, saved.size() - 17)},
        {"marker of another type", saved.substr(0, saved.size() - 17) + "int tulvex 1\n"},
    };
    for (const auto& [what, text] : cases) {
        // Removes the copy left by the previous case, so the one compared below can only come from
        // this restart.
        std::filesystem::remove(storeFile() + ".damaged");
        game_test::writeText(storeFile(), text);
        testing::internal::CaptureStderr();
        restart();
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(GameMoney, 123456) << what;
        EXPECT_EQ(GameLevelSuf[1], kLevelOpen) << what;
        EXPECT_EQ(GameLevelSuf[2], kLevelLocked) << what;
        // Keys after the cut ("gun_zd3", "shop_button_index2", ...) were lost with it.
        EXPECT_EQ(shop_button_index[2], text == cut ? kSlotNotBought : kSlotOwned) << what;
        // Still 1 after the cut as well, because gun_mosun0 sorts before gun_zd3.
        EXPECT_EQ(gun_mosun[0], 1.0f) << what;
        EXPECT_EQ(game_test::readText(storeFile() + ".damaged"), text) << what;
        EXPECT_NE(printed.find(storeFile() + ".damaged"), std::string::npos) << printed;
        // The keys that were lost take their first-run values; the marker is written back.
        const auto lines = storeLines(storeFile());
        EXPECT_EQ(lines.count("bool tulvex true"), 1u) << what;
        EXPECT_EQ(lines.count("int GameMoney 123456"), 1u) << what;
        EXPECT_EQ(lines.count(std::string("int gun_zd3 ") + (text == cut ? "50" : "7")), 1u) << what;
    }
    // With the marker back, a further start reads the store as it is and copies nothing.
    std::filesystem::remove(storeFile() + ".damaged");
    // The last case left a copy too; had it not been removed first, the check for its absence
    // would fail whatever this start did.
    restart();
    EXPECT_EQ(GameMoney, 123456);
    EXPECT_FALSE(std::filesystem::exists(storeFile() + ".damaged"));
}

// A hand-edited type word: a number under the other numeric type reads as its value when that is
// exact; any other value not of its key's type is damage: a copy of the file is kept, the key
// starts at its first-run value, one line names it, and the file is saved whole again.
TEST_F(SaveDataTest, AValueUnderAnotherTypeReadsWhenExactOrIsDamage)
{
    struct Case {
        const char* line;
        // Returns double so that one table serves int, float and bool globals; a double holds
        // every value of these types exactly.
        std::function<double()> read;
        double expected;
        bool damaged;
    };
    // The first five rows convert without loss. In the others 4242.5 has a fraction, 1e10 exceeds
    // the int range, -inf is no integer, and 16777217 is 2^24 + 1, which a float can only round to
    // a neighbour. The two bool rows fail even though 1 might pass for true, because exact
    // conversion holds between the numeric types only.
    const Case cases[] = {
        {"float GameMoney 4242", [] { return GameMoney; }, 4242, false},
        {"float GameMoney 4242.0", [] { return GameMoney; }, 4242, false},
        {"float GameLevelSuf3 0", [] { return GameLevelSuf[3]; }, kLevelOpen, false},
        {"int gun_mosun1 1", [] { return gun_mosun[1]; }, 1.0, false},
        {"int gun_mosun2 0", [] { return gun_mosun[2]; }, 0.0, false},
        {"float GameMoney 4242.5", [] { return GameMoney; }, kStartMoney, true},
        {"float GameMoney 1e10", [] { return GameMoney; }, kStartMoney, true},
        {"float gun_zd1 -inf", [] { return gun_zd[1]; }, kStartRounds, true},
        {"int gun_mosun3 16777217", [] { return gun_mosun[3]; }, kNewWear, true},
        {"bool GameMoney true", [] { return GameMoney; }, kStartMoney, true},
        {"int firstOpen 1", [] { return firstOpen; }, 0, true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(storeFile() + ".damaged");
        // The marker keeps the store from counting as incomplete, so the line under test is the
        // only possible damage. hit_zd starts at 0 on a first run, so reading 4321 shows the store
        // was loaded and its sound lines kept.
        const std::string text = std::string("bool tulvex true\nint hit_zd 4321\n") + c.line + "\n";
        game_test::writeText(storeFile(), text);
        testing::internal::CaptureStderr();
        restart();
        const std::string printed = testing::internal::GetCapturedStderr();
        ASSERT_EQ(hit_zd, 4321) << c.line;
        EXPECT_EQ(c.read(), c.expected) << c.line;
        if (!c.damaged) {
            // An exact conversion must stay silent and leave no copy. For "int gun_mosun1 1" this
            // is the real check, since 1 is also the first-run value.
            EXPECT_EQ(printed, "") << c.line;
            EXPECT_FALSE(std::filesystem::exists(storeFile() + ".damaged")) << c.line;
            continue;
        }
        EXPECT_EQ(game_test::readText(storeFile() + ".damaged"), text) << c.line;
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        // Takes the middle word of the line: "float GameMoney 4242.5" loses its type word, then
        // its value, which leaves "GameMoney" to look for in the message.
        const std::string key = std::string(c.line).substr(std::string(c.line).find(' ') + 1);
        EXPECT_NE(printed.find(key.substr(0, key.find(' '))), std::string::npos) << printed;
        EXPECT_NE(printed.find(storeFile() + ".damaged"), std::string::npos) << printed;
        // The key is written back under its own type with its first-run value, so the edited line
        // cannot remain.
        EXPECT_EQ(storeLines(storeFile()).count(c.line), 0u) << "saved whole again: " << c.line;
    }
}

// A missing marker alone does not mean damage. When none of the game's own keys is present there
// is no progress to keep, so the defaults are written and no copy is made.
TEST_F(SaveDataTest, AStoreWithNoSavedKeyIsAFirstRun)
{
    for (const std::string text : {"", "\n", "int continue 1\nint year 2026\n"}) {
        game_test::writeText(storeFile(), text);
        restart();
        EXPECT_EQ(GameMoney, kStartMoney) << text;
        EXPECT_FALSE(std::filesystem::exists(storeFile() + ".damaged")) << text;
        auto lines = storeLines(storeFile());
        // The prize wheel's own keys stay beside the first-run values.
        if (!text.empty() && text != "\n") {
            // Erasing by value returns how many lines matched, so 1 proves the foreign key
            // survived exactly once. It also takes the line out, leaving a set that must equal the
            // first-run lines.
            EXPECT_EQ(lines.erase("int continue 1"), 1u);
            EXPECT_EQ(lines.erase("int year 2026"), 1u);
        }
        EXPECT_EQ(lines, firstRunLines()) << text;
    }
}

TEST_F(SaveDataTest, ResetGivesEverySavedGlobalItsFirstRunValue)
{
    readData();
    // The whole text is kept, not a set of lines, so the comparison at the end covers order and
    // formatting too.
    const std::string firstRun = game_test::readText(storeFile());
    GameMoney = 5;
    SaveGameXing[4] = 2;
    gun_mosun[4] = 0.5f;
    EveryDay[1][3] = 1;
    firstOpen = true;
    // The changes above were never saved. If the reset missed one of them, saveData() would write
    // it and the texts would differ.
    resetGameState();
    saveData();
    EXPECT_EQ(game_test::readText(storeFile()), firstRun);
}

TEST(GoldAndCounts, AdditionsStayWithinTheirRange)
{
    struct Case {
        int start, amount, expected;
    };
    // Results stay within 0 and kMaxCount: 5 - 20 gives 0, not -15, and kMaxCount - 10 + 100 stops
    // at kMaxCount. The rows with the limits of int matter most: kMaxCount plus the largest int
    // does not fit in an int, so the sum cannot be formed in plain int arithmetic before it is
    // clamped.
    const Case cases[] = {
        {40000, 250, 40250},
        {kMaxCount - 10, 100, kMaxCount},
        {kMaxCount, std::numeric_limits<int>::max(), kMaxCount},
        {5, -20, 0},
        {0, std::numeric_limits<int>::min(), 0},
        {100, -100, 0},
    };
    for (const Case& c : cases) {
        GameMoney = c.start;
        addGold(c.amount);
        EXPECT_EQ(GameMoney, c.expected) << c.start << " + " << c.amount;
        // Runs the same row through addCount() on a local variable, so gold and other counts are
        // held to the same limits.
        int rounds = c.start;
        addCount(rounds, c.amount);
        EXPECT_EQ(rounds, c.expected) << c.start << " + " << c.amount;
    }
    // GameMoney is a global and would otherwise carry the last row's 0 into whatever test runs
    // next in the process.
    resetGameState();
}

// A damaged or edited store: a count outside its range is clamped into it; any other value outside
// the range the game indexes with keeps the first-run value of its global.
struct HostileCase {
    const char* line;
    // Reads the global when called, after the restart, so the table can be built before any store
    // is loaded.
    std::function<double()> read;
    double expected;
};

// Takes SetUp(), storeFile() and restart() from SaveDataTest. WithParamInterface adds only the
// parameter, where TestWithParam would bring in a second Test base.
class HostileStoreTest : public SaveDataTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileStoreTest, OutOfRangeValuesAreBroughtIntoRange)
{
    // The marker and the known hit_zd value surround the hostile line with a sound store, so a
    // fallback seen below comes from that line and not from a first run.
    game_test::writeText(storeFile(), std::string("bool tulvex true\nint hit_zd 4321\n") + GetParam().line + "\n");
    restart();
    ASSERT_EQ(hit_zd, 4321) << "the store was read: " << GetParam().line;
    EXPECT_EQ(GetParam().read(), GetParam().expected) << GetParam().line;
}

// Rows just outside a limit sit beside rows on it: GameGun_Index 4 falls back to 0 while 3 is
// kept. SaveGameXing and CJ_xunzhang are clamped like counts, so 4 becomes 3 and 6 becomes 5. A
// fallback depends on the element: a bad shop slot 0 returns to in use, slot 4 to not bought, and
// a bad lock opens level 0 but locks level 9. gun_mosun accepts 0 to 1; anything else, nan
// included, gives 1.
const HostileCase kHostileCases[] = {
    {"int GameGun_Index 4", [] { return GameGun_Index; }, 0},
    {"int GameGun_Index -1", [] { return GameGun_Index; }, 0},
    {"int GameGun_Index 3", [] { return GameGun_Index; }, 3},
    {"int GameEqul_Index 3", [] { return GameEqul_Index; }, 0},
    {"int GameEqul_Index -2147483648", [] { return GameEqul_Index; }, 0},
    {"int GameEqul_Index 2", [] { return GameEqul_Index; }, 2},
    {"int shop_button_index0 3", [] { return shop_button_index[0]; }, kSlotInUse},
    {"int shop_button_index4 -1", [] { return shop_button_index[4]; }, kSlotNotBought},
    {"int shop_button_index6 99", [] { return shop_button_index[6]; }, kSlotNotBought},
    {"int shop_button_index5 1", [] { return shop_button_index[5]; }, kSlotOwned},
    {"int SaveGameXing3 4", [] { return SaveGameXing[3]; }, 3},
    {"int SaveGameXing3 2147483647", [] { return SaveGameXing[3]; }, 3},
    {"int SaveGameXing3 -1", [] { return SaveGameXing[3]; }, 0},
    {"int SaveGameXing3 3", [] { return SaveGameXing[3]; }, 3},
    {"int GameLevelSuf0 2", [] { return GameLevelSuf[0]; }, kLevelOpen},
    {"int GameLevelSuf9 -1", [] { return GameLevelSuf[9]; }, kLevelLocked},
    {"int GameLevelSuf9 0", [] { return GameLevelSuf[9]; }, kLevelOpen},
    {"int GameDifficulty 3", [] { return GameDifficulty; }, 0},
    {"int GameDifficulty -1", [] { return GameDifficulty; }, 0},
    {"int GameDifficulty 2", [] { return GameDifficulty; }, 2},
    {"int CJ_xunzhang 6", [] { return CJ_xunzhang; }, 5},
    {"int CJ_xunzhang -3", [] { return CJ_xunzhang; }, 0},
    {"int CJ_xunzhang 5", [] { return CJ_xunzhang; }, 5},
    {"int GameHpNum -1", [] { return GameHpNum; }, 0},
    {"int GameHpNum 2147483647", [] { return GameHpNum; }, kMaxCount},
    {"int GameHpNum 12", [] { return GameHpNum; }, 12},
    {"int gun_zd1 -50", [] { return gun_zd[1]; }, 0},
    {"int gun_zd2 2000000000", [] { return gun_zd[2]; }, kMaxCount},
    {"int gun_zd1 0", [] { return gun_zd[1]; }, 0},
    {"float gun_mosun0 1.5", [] { return gun_mosun[0]; }, 1.0},
    {"float gun_mosun1 -0.25", [] { return gun_mosun[1]; }, 1.0},
    {"float gun_mosun2 nan", [] { return gun_mosun[2]; }, 1.0},
    {"float gun_mosun3 inf", [] { return gun_mosun[3]; }, 1.0},
    {"float gun_mosun4 -inf", [] { return gun_mosun[4]; }, 1.0},
    {"float gun_mosun4 0", [] { return gun_mosun[4]; }, 0.0},
    {"float gun_mosun4 1", [] { return gun_mosun[4]; }, 1.0},
    {"int gun_mosun0 0", [] { return gun_mosun[0]; }, 0.0},   // a whole number is an exact float
    {"int GameMoney -5", [] { return GameMoney; }, 0},
    {"int GameMoney 2147483647", [] { return GameMoney; }, kMaxCount},
    {"int GameMoney 1000000000", [] { return GameMoney; }, kMaxCount},
    {"int GameMoney 999999999", [] { return GameMoney; }, 999999999},
    {"int dead_npc -1", [] { return dead_npc; }, 0},
    {"int head_npc 2147483647", [] { return head_npc; }, kMaxCount},
    {"int CJ_deadNpcNum -2147483648", [] { return CJ_deadNpcNum; }, 0},
    {"int CJ_baooHead 2147483647", [] { return CJ_baooHead; }, kMaxCount},
    {"int EveryDay01 -3", [] { return EveryDay[0][1]; }, 0},
    {"int EveryDay02 2147483647", [] { return EveryDay[0][2]; }, kMaxCount},
    {"int GameDay0 2026", [] { return GameDay[0]; }, 2026},
};

// Makes one test of each row, with its own fixture object, so a failing row does not stop the
// others. A new row in the table needs no change here.
INSTANTIATE_TEST_SUITE_P(Ranges, HostileStoreTest, ::testing::ValuesIn(kHostileCases));

} // namespace
