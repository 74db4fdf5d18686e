// The game killed (SIGKILL) at random moments while it saves through the store's writer thread:
// after every kill the store is absent or complete, and the next start reads the values of one
// save, no older than the last one the writer was waited for and no newer than the last one
// handed to it. SNIPER_KILL_TRIALS sets the number of kills (default 200).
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

// What the child tells the parent of each generation.
struct Saved {
    int generation;
    bool written;   // false: saveData returned; true: the writer was waited for as well
};
constexpr int kWaitEvery = 8;   // generations between waits for the writer

// The child: starts the game's store, then saves generation after generation, telling the parent
// each one that returned and each one it waited for.
[[noreturn]] void saveForever(const std::string& file, int pipeOut)
{
    resetGameState();
    engine::Settings& store = engine::Settings::shared();
    store.setReporter([](const std::string&) {});
    store.open(file);
    store.writeOnThread(true);
    readData();
    for (int k = GameMoney - kMoneyBase + 1;; ++k) {
        setGeneration(k);
        saveData();
        Saved saved {k, false};
        if (::write(pipeOut, &saved, sizeof saved) != sizeof saved)
            ::_exit(1);
        if (k % kWaitEvery == 0) {
            saved.written = store.finishWriting();
            if (::write(pipeOut, &saved, sizeof saved) != sizeof saved)
                ::_exit(1);
        }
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
    int found = -1;       // the generation on disk after the last kill; -1: none yet
    int midSave = 0;      // kills that left a temporary behind: they came inside a save
    int behind = 0;       // kills that lost a save that had returned
    long returned = 0;    // saves that returned, over all trials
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
        int handed = found;    // the last generation whose saveData returned
        int written = found;   // the last one the writer was waited for
        Saved saved {};
        while (::read(fds[0], &saved, sizeof saved) == sizeof saved) {
            if (!saved.written) {
                handed = saved.generation;
                ++returned;
            } else {
                written = saved.generation;
            }
        }
        ::close(fds[0]);

        for (const auto& entry : fs::directory_iterator(dir_.path()))
            midSave += entry.path().filename().string().rfind("settings.txt.tmp.", 0) == 0;

        // The next start.
        if (!fs::exists(file)) {
            ASSERT_EQ(written, -1) << "trial " << trial << ": a written save is gone";
            continue;
        }
        resetGameState();
        engine::Settings::shared().open(file);
        ASSERT_TRUE(engine::Settings::shared().canSave()) << "trial " << trial;
        ASSERT_TRUE(engine::Settings::shared().getBool("tulvex")) << "trial " << trial << ": incomplete store";
        readData();
        if (found == -1 && GameMoney == kStartMoney)
            continue;   // killed after the first-run save, before any save of its own was written
        const int now = generation();
        ASSERT_GE(now, 0) << "trial " << trial << ": values of two saves mixed";
        // Not older than what the writer was waited for; at most the one saveData was handing over.
        ASSERT_GE(now, written) << "trial " << trial << ": a written save is gone";
        ASSERT_LE(now, handed + 1) << "trial " << trial << ": generation " << now << " was never saved";
        behind += now < handed;
        found = now;
        for (const auto& entry : fs::directory_iterator(dir_.path()))
            ASSERT_EQ(entry.path().filename(), "settings.txt") << "trial " << trial << " left " << entry.path();
    }
    EXPECT_GT(found, 0) << "no save was ever written: the kills came too early to test anything";
    RecordProperty("kills_inside_a_save", midSave);
    std::printf("%d kills, %d inside a save, %d behind the last save that returned, %ld saves returned\n",
                trials(), midSave, behind, returned);
}

} // namespace
