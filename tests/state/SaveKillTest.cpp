// The game killed (SIGKILL) at random moments while it saves: after every kill the store is absent
// or complete, and the next start reads every value of the last save that returned, or of the one
// that was under way. SNIPER_KILL_TRIALS sets the number of kills (default 200).
#include "StateTestSupport.h"

#include "engine/core/Settings.h"
#include "state/GameState.h"
#include "state/SaveData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kMoneyBase = 1000;

// Every saved global as a function of one generation number, so a mix of two saves shows.
void setGeneration(int k)
{
    GameMoney = kMoneyBase + k;
    GameHpNum = k % 7;
    GameGun_Index = k % kGunCount;
    CJ_xunzhang = k % 6;
    dead_npc = 2 * k;
    hit_zd = 3 * k;
    for (int i = 0; i < kGunCount; ++i)
        gun_zd[i] = k + i;
    for (int i = 0; i < kWearCount; ++i)
        gun_mosun[i] = static_cast<float>((k + i) % 100) / 100.0f;
    for (int i = 0; i < kLevelCount; ++i) {
        SaveGameXing[i] = (k + i) % 4;
        GameLevelSuf[i] = (k + i) % 2;
    }
    for (int i = 0; i < kShopSlotCount; ++i)
        shop_button_index[i] = (k + i) % 3;
    EveryDay[0][1] = k;
    GameDay = {2026, 1 + k % 12, 1 + k % 28};
}

// The generation the globals hold, or -1 when they are not all of one generation.
int generation()
{
    const int k = GameMoney - kMoneyBase;
    const auto money = GameMoney;
    const auto hp = GameHpNum;
    const auto gun = GameGun_Index;
    const auto medals = CJ_xunzhang;
    const auto dead = dead_npc;
    const auto hits = hit_zd;
    const auto rounds = gun_zd;
    const auto wear = gun_mosun;
    const auto stars = SaveGameXing;
    const auto locks = GameLevelSuf;
    const auto slots = shop_button_index;
    const auto daily = EveryDay;
    const auto day = GameDay;
    setGeneration(k);
    const bool same = money == GameMoney && hp == GameHpNum && gun == GameGun_Index && medals == CJ_xunzhang &&
                      dead == dead_npc && hits == hit_zd && rounds == gun_zd && wear == gun_mosun &&
                      stars == SaveGameXing && locks == GameLevelSuf && slots == shop_button_index &&
                      daily == EveryDay && day == GameDay;
    return same ? k : -1;
}

// The child: starts the game's store, then saves generation after generation, telling the parent
// each one that returned.
[[noreturn]] void saveForever(const std::string& file, int pipeOut)
{
    resetGameState();
    engine::Settings::shared().setReporter([](const std::string&) {});
    engine::Settings::shared().open(file);
    readData();
    for (int k = GameMoney - kMoneyBase + 1;; ++k) {
        setGeneration(k);
        saveData();
        if (::write(pipeOut, &k, sizeof k) != sizeof k)
            ::_exit(1);
    }
}

int trials()
{
    const char* text = std::getenv("SNIPER_KILL_TRIALS");
    return text && std::atoi(text) > 0 ? std::atoi(text) : 200;
}

class SaveKillTest : public game_test::EngineFixture {
protected:
    game_test::TempDir dir_;
};

TEST_F(SaveKillTest, AKillDuringASaveLeavesTheOldOrTheNewCompleteStore)
{
    const std::string file = dir_.file("settings.txt");
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    int confirmed = -1;   // the last generation whose save returned; -1: none yet
    int midSave = 0;      // kills that left a temporary behind: they came inside a save
    int inFlightLanded = 0;   // kills after a rename whose save had not yet returned
    long returned = 0;        // saves that returned, over all trials
    for (int trial = 0; trial < trials(); ++trial) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            saveForever(file, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "trial " << trial;
        int k = 0;
        while (::read(fds[0], &k, sizeof k) == sizeof k) {
            confirmed = k;
            ++returned;
        }
        ::close(fds[0]);

        for (const auto& entry : fs::directory_iterator(dir_.path()))
            midSave += entry.path().filename().string().rfind("settings.txt.tmp.", 0) == 0;

        // The next start.
        if (!fs::exists(file)) {
            ASSERT_EQ(confirmed, -1) << "trial " << trial << ": a returned save is gone";
            continue;
        }
        resetGameState();
        engine::Settings::shared().open(file);
        ASSERT_TRUE(engine::Settings::shared().canSave()) << "trial " << trial;
        ASSERT_TRUE(engine::Settings::shared().getBool("tulvex")) << "trial " << trial << ": incomplete store";
        readData();
        if (confirmed == -1 && GameMoney == kStartMoney)
            continue;   // killed after the first-run save, before any save of its own returned
        const int found = generation();
        ASSERT_GE(found, 0) << "trial " << trial << ": values of two saves mixed";
        // The last save that returned, or the one under way when the kill came.
        if (confirmed >= 0) {
            ASSERT_TRUE(found == confirmed || found == confirmed + 1)
                << "trial " << trial << ": found generation " << found << ", last returned " << confirmed;
        }
        inFlightLanded += confirmed >= 0 && found == confirmed + 1;
        confirmed = found;
        for (const auto& entry : fs::directory_iterator(dir_.path()))
            ASSERT_EQ(entry.path().filename(), "settings.txt") << "trial " << trial << " left " << entry.path();
    }
    EXPECT_GT(confirmed, 0) << "no save ever returned: the kills came too early to test anything";
    RecordProperty("kills_inside_a_save", midSave);
    std::printf("%d kills, %d inside a save, %d after a rename the save had not yet reported, %ld saves returned\n",
                trials(), midSave, inFlightLanded, returned);
}

} // namespace
