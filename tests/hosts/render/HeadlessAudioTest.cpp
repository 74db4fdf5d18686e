// The headless host's sound: the recorder unless --audio sdl, which plays through SDL2_mixer on
// whatever driver SDL is given (here the disk driver, which writes the mix to a file).
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/scene/Scene.h"

#include "support/HeadlessRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

const std::string kBeep = std::string(TEST_DATA_DIR) + "/fixtures/beep.mp3";

// Plays the beep at start and lets it sound for half a second of wall clock before it ends.
class BeepApp : public engine::Application {
public:
    bool launched() override
    {
        engine::Engine::shared().runWithScene(engine::Scene::create());
        engine::Engine::shared().audio().effect(kBeep);
        return true;
    }
    void wentToBackground() override {}
    void cameToForeground() override {}
    void destroyed() override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        engine::Engine::shared().audio().end();
    }
};

int loudest(const std::vector<uint8_t>& bytes)
{
    int peak = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        peak = std::max(peak, std::abs(int(int16_t(bytes[i] | (bytes[i + 1] << 8)))));
    return peak;
}

int runHeadless(const game_test::TempDir& dir, std::vector<std::string> extra)
{
    std::vector<std::string> args = {"--headless", "--no-gl", "--frames", "10", "--data-dir", dir.path() + "/data",
                                     "--res", dir.path()};
    args.insert(args.end(), extra.begin(), extra.end());
    return game_test::runHeadless(args, [] { return std::make_unique<BeepApp>(); });
}

TEST(HeadlessAudio, WithAudioSdlTheEffectIsHeardOnSdlsDiskDriver)
{
    game_test::TempDir dir;
    const std::string mixed = dir.file("mixed.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", mixed.c_str(), 1);

    ASSERT_EQ(runHeadless(dir, {"--audio-log", dir.file("audio.txt")}), 0);
    EXPECT_TRUE(game_test::readBytes(mixed).empty());   // the recorder played nothing
    EXPECT_NE(game_test::readText(dir.file("audio.txt")).find("effect"), std::string::npos);

    ASSERT_EQ(runHeadless(dir, {"--audio", "sdl"}), 0);
    const std::vector<uint8_t> bytes = game_test::readBytes(mixed);
    EXPECT_GT(bytes.size(), 10000u);
    EXPECT_GT(loudest(bytes), 3000);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
}

} // namespace
