// The headless game killed (SIGKILL) at random moments of its start, while it mends a save that
// lost its marker: the player's progress is in settings.txt after every kill, every copy set aside
// is whole, and the next start completes the save.
#include "engine/core/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const char* const kProgress = "int GameMoney 123456\nint gun_zd2 9\nint GameLevelSuf3 0\n";

pid_t startGame(const std::string& dataDir)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        const char* args[] = {SNIPER_EXE, "--headless", "--no-gl", "--frames", "2", "--seed", "1",
                              "--date", "2026-12-24", "--res", RES_DIR, "--data-dir", dataDir.c_str(), nullptr};
        ::freopen("/dev/null", "w", stderr);
        ::execv(SNIPER_EXE, const_cast<char* const*>(args));
        ::_exit(127);
    }
    return pid;
}

void expectProgress(const std::string& file, const std::string& where)
{
    engine::Settings store;
    store.setReporter([](const std::string&) {});
    store.open(file);
    EXPECT_TRUE(store.canSave()) << where;
    EXPECT_EQ(store.getInt("GameMoney"), 123456) << where;
    EXPECT_EQ(store.getInt("gun_zd2"), 9) << where;
    EXPECT_EQ(store.getInt("GameLevelSuf3", 1), 0) << where;
}

TEST(GameKill, AKilledStartNeverLosesTheProgressItIsMending)
{
    std::mt19937 random(1224);
    std::uniform_int_distribution<int> delayMicroseconds(0, 60000);
    int completed = 0;
    int mended = 0;   // kills after the mended store was in place
    for (int trial = 0; trial < 40; ++trial) {
        game_test::TempDir dir;
        const std::string data = dir.file("data");
        fs::create_directories(data);
        const std::string file = data + "/settings.txt";
        dir.write("data/settings.txt", kProgress);

        const pid_t game = startGame(data);
        ASSERT_GT(game, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(game, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(game, &status, 0), game);
        completed += WIFEXITED(status) && WEXITSTATUS(status) == 0;

        const std::string where = "trial " + std::to_string(trial);
        for (const auto& entry : fs::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("settings.txt.damaged", 0) == 0) {
                EXPECT_EQ(game_test::readText(entry.path().string()), kProgress) << where << ": " << name;
            }
        }
        // The copy is made before the store is written: no store without its copy.
        mended += game_test::readText(file) != kProgress;
        if (game_test::readText(file) != kProgress) {
            EXPECT_TRUE(fs::exists(file + ".damaged")) << where;
        }
        expectProgress(file, where);

        const pid_t again = startGame(data);
        ASSERT_EQ(::waitpid(again, &status, 0), again);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << where;
        expectProgress(file, where + ", next start");
        EXPECT_NE(game_test::readText(file).find("bool tulvex true\n"), std::string::npos) << where;
        EXPECT_TRUE(fs::exists(file + ".damaged")) << where;
        EXPECT_FALSE(fs::exists(file + ".damaged.1")) << where << ": the mended store was copied again";
    }
    // Most kills come in the middle of the start; a few may come after it ended.
    EXPECT_LT(completed, 40);
    std::printf("40 kills: %d before the store was mended, %d after, %d after the game ended\n", 40 - mended,
                mended - completed, completed);
}

} // namespace
