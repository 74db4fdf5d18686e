/*
 * Runs the headless host inside the test process with two small applications and compares what it
 * leaves behind: scene dump, settings, audio log, host log, exit status and error text. A script
 * feeds touches and background trips at given frames, and the test screens turn them into calls
 * that show up in those outputs. Repeatability is proved by equal outputs from runs in different
 * folders, failure by status 1 and a message naming the file. The last two tests take the option
 * and script parsers by themselves.
 */
#include "hosts/common/HostOptions.h"
#include "hosts/common/InputScript.h"
#include "hosts/headless/HeadlessHost.h"

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Platform.h"
#include "engine/core/Settings.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/HeadlessRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;
using game_test::readText;
using game_test::TempDir;

// A test screen: every touch draws random numbers, places a marker there, plays a sound, sends a
// host command and saves a counter; it also shows the date and ticks a timer.
struct Playground : Layer {
    int taps = 0;
    bool touchBegan(const Touch& t) override
    {
        ++taps;
        // One draw feeds the marker's tag, its rotation and a saved value, so a different random
        // sequence shows in both the dump and the settings.
        const long r = Platform::shared().randomLong();
        Sprite* marker = Sprite::create("marker.png");
        marker->setPosition(t.location);
        marker->setTag(static_cast<int>(r % 1000));
        marker->setRotation(static_cast<float>(r % 360));
        addChild(marker);
        Engine::shared().audio().effect("shot.mp3");
        // The count is part of the value: the first touch sends 201, the second 202, so the log
        // shows which touch each line belongs to.
        Platform::shared().hostCommand("setSMS", std::to_string(200 + taps));
        Settings::shared().setInt("taps", taps);
        Settings::shared().setInt("last_random", static_cast<int>(r % 100000));
        Settings::shared().flush();
        return true;
    }
    // Moves the layer one point each time the timer fires, so its x in the dump counts the ticks,
    // and a run with other timing gives another dump.
    void tick(float) { setPosition(position().x + 1, 0); }
};

struct PlaygroundApp : Application {
    bool launched() override
    {
        Scene* scene = Scene::create();
        auto* layer = makeAutoreleased<Playground>();
        layer->setTargeted(true);
        layer->setTouchEnabled(true);
        layer->schedule(&Playground::tick, 0.5f);
        const Date today = Platform::shared().today();
        // Packs the date into one number that the dump shows as the tag: 2026 * 10000 + 12 * 100 +
        // 23 = 20261223.
        layer->setTag(today.year * 10000 + today.month * 100 + today.day);
        scene->addChild(layer);
        Engine::shared().audio().play("music.mp3", true);
        Engine::shared().runWithScene(scene);
        return true;
    }
    // The audio calls here and in the return hook are what puts "50 pause" and "80 resume" in the
    // log for the script's trip.
    void wentToBackground() override
    {
        Engine::shared().stopAnimation();
        Engine::shared().audio().pause();
    }
    void cameToForeground() override
    {
        Engine::shared().startAnimation();
        Engine::shared().audio().resume();
    }
};

struct RunOutput {
    std::string dump, settings, audio, host;
    int status;
};

// Plays the script for 200 frames with seed 42 and reads the outputs into strings while the folder
// is at hand. Since each call has a folder of its own, outputs compared between two runs must not
// contain its path.
RunOutput runOnce(const std::string& script, const std::string& extraDate = "2026-12-23",
                  const hosts::AppFactory& makeApp = [] { return std::make_unique<PlaygroundApp>(); })
{
    TempDir dir;
    const std::string scriptFile = dir.write("input.txt", script);
    RunOutput out;
    out.status = game_test::runHeadless({"--headless", "--frames", "200", "--seed", "42", "--date", extraDate,
                                         "--data-dir", dir.file("data"), "--res", dir.file("res"), "--script",
                                         scriptFile, "--audio-log", dir.file("audio.log"), "--host-log",
                                         dir.file("host.log"), "--dump-scene", dir.file("dump.txt"), "--no-gl"},
                                        makeApp);
    out.dump = readText(dir.file("dump.txt"));
    out.settings = readText(dir.file("data/settings.txt"));
    out.audio = readText(dir.file("audio.log"));
    out.host = readText(dir.file("host.log"));
    return out;
}

// Each line is a frame, a word and its values. The last touch comes after the return at frame 80,
// so it also shows that input works again after a trip to the background.
const char* const kScript = R"(# three taps, a trip to the background, a tilt
10 down 1 100 100
12 up 1 100 100
30 down 2 400 240
31 up 2 400 240
50 background
80 foreground
90 tilt 0.1 -0.2 -0.9
120 down 1 700 50
121 up 1 700 50
)";

TEST(HeadlessHost, SameSeedDateAndScriptGiveTheSameRun)
{
    const RunOutput a = runOnce(kScript);
    const RunOutput b = runOnce(kScript);
    ASSERT_EQ(a.status, 0);
    EXPECT_EQ(a.dump, b.dump);
    EXPECT_EQ(a.settings, b.settings);
    EXPECT_EQ(a.audio, b.audio);
    EXPECT_EQ(a.host, b.host);
    // And the run did what the script says.
    EXPECT_NE(a.settings.find("int taps 3"), std::string::npos) << a.settings;
    // Compared whole, so an extra or repeated command fails as well; the numbers in front are the
    // frames of the three touches.
    EXPECT_EQ(a.host, "10 setSMS 201\n30 setSMS 202\n120 setSMS 203\n");
    EXPECT_NE(a.audio.find("50 pause"), std::string::npos) << a.audio;
    EXPECT_NE(a.audio.find("80 resume"), std::string::npos) << a.audio;
    EXPECT_NE(a.dump.find("tag=20261223"), std::string::npos) << a.dump;
}

TEST(HeadlessHost, AnotherDateOrScriptChangesTheRun)
{
    const RunOutput a = runOnce(kScript);
    // The date reaches the dump through the layer's tag, here 20270102 in place of 20261223.
    EXPECT_NE(a.dump, runOnce(kScript, "2027-01-02").dump);
    // One touch in place of three leaves a count of 1 in the settings.
    EXPECT_NE(a.settings, runOnce("10 down 1 100 100\n").settings);
}

// A screen that ends the engine on its first touch; its exit and the application's destroyed hook
// make calls of their own.
struct Quitter : Layer {
    bool touchBegan(const Touch&) override
    {
        // Ending the engine does not cut this handler short: the effect on the next line must
        // still reach the log.
        Engine::shared().end();
        Engine::shared().audio().effect("after-end.mp3");   // still carried out
        return true;
    }
    void onExit() override
    {
        // Played before the base class's exit work, while the scene is being taken down.
        Engine::shared().audio().effect("exit.mp3");
        Layer::onExit();
    }
};

struct QuitterApp : Application {
    bool launched() override
    {
        Scene* scene = Scene::create();
        auto* layer = makeAutoreleased<Quitter>();
        layer->setTargeted(true);
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        Engine::shared().runWithScene(scene);
        return true;
    }
    void wentToBackground() override {}
    void cameToForeground() override {}
    void destroyed() override
    {
        // Comes after the screen's exit and the engine's own end line, as the order of the
        // expected log shows.
        Engine::shared().audio().stop(false);
        Platform::shared().hostCommand("quit", "");
    }
};

TEST(HeadlessHost, TearDownLinesCarryTheFrameTheEngineEndedIn)
{
    const RunOutput out = runOnce("10 down 1 400 240\n", "2026-12-23", [] { return std::make_unique<QuitterApp>(); });
    ASSERT_EQ(out.status, 0);
    // The run was asked for 200 frames but ends at 10. Every line of the tear-down must carry that
    // frame, in this order: the touch handler's effect, the exit's effect, the engine's end, the
    // application's stop.
    EXPECT_EQ(out.audio, "10 effect after-end.mp3\n10 effect exit.mp3\n10 end\n10 stop\n");
    EXPECT_EQ(out.host, "10 quit\n");
}

TEST(HeadlessHost, AScreenshotWithNothingDrawnFailsTheRunAndSaysWhy)
{
    TempDir dir;
    const std::string shot = dir.file("shot.png");
    ::testing::internal::CaptureStderr();
    // Without GL no picture exists at frame 2, so the screenshot cannot be made although the game
    // itself runs normally.
    const int status = game_test::runHeadless(
        {"--headless", "--frames", "3", "--no-gl", "--screenshot-at", "2", shot, "--data-dir", dir.path()},
        [] { return std::make_unique<PlaygroundApp>(); });
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find("no picture to write to " + shot), std::string::npos) << said;
    // No empty file may stay behind that could pass for a picture.
    EXPECT_FALSE(std::filesystem::exists(shot));
}

// A log on a full disk (a link to /dev/full, in a folder that may be written) fails the run and
// names the file; so does a record, which would be cut short.
TEST(HeadlessHost, ALogThatCannotBeWrittenFailsTheRunAndSaysWhy)
{
    TempDir dir;
    const std::string full = dir.file("full.log");
    // Opening /dev/full succeeds and only the writing fails, for lack of space. The host therefore
    // has to notice a failed write, which may surface as late as the flush of a buffered file;
    // checking the open would not do.
    std::filesystem::create_symlink("/dev/full", full);
    // The touch at frame 2 makes a sound and sends a host command, so both logs have a line to
    // write, and the record has input to keep.
    const std::string script = dir.write("input.txt", "2 down 1 100 100\n3 up 1 100 100\n");
    // One option a run, so that each output has to report its own failure.
    for (const char* option : {"--audio-log", "--host-log", "--record"}) {
        const std::vector<const char*> argv = {"sniper", "--headless", "--frames", "5", "--no-gl", "--script",
                                               script.c_str(), option, full.c_str(), "--data-dir", dir.path().c_str()};
        hosts::HostOptions options;
        std::string error;
        ASSERT_TRUE(options.parse(static_cast<int>(argv.size()), argv.data(), error)) << error;
        ::testing::internal::CaptureStderr();
        const int status = hosts::HeadlessHost(options).run([] { return std::make_unique<PlaygroundApp>(); });
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1) << option;
        EXPECT_NE(said.find("cannot write " + full), std::string::npos) << option << ": " << said;
    }
}

TEST(HostOptions, BadArgumentsAreRefusedWithAReason)
{
    // These rows hold the program name already and go straight to the parser; index 1 is thus the
    // option, which the failure message prints.
    const std::vector<std::vector<const char*>> bad = {
        {"sniper", "--frames"},          {"sniper", "--frames", "-3"},     {"sniper", "--date", "2026-13-01"},
        {"sniper", "--size", "800"},     {"sniper", "--screenshot-at", "0", "a.png"}, {"sniper", "--wat"},
        {"sniper", "--seed", "12x"},     {"sniper", "--audio", "loud"},
    };
    for (const auto& argv : bad) {
        hosts::HostOptions options;
        std::string error;
        EXPECT_FALSE(options.parse(static_cast<int>(argv.size()), argv.data(), error)) << argv[1];
        EXPECT_FALSE(error.empty());
    }
}

TEST(InputScript, ParsesRecordsAndRejectsBadLinesByNumber)
{
    hosts::InputScript script;
    std::string error;
    // Comments, on a line of their own or after an event, add no event, and two events may share a
    // frame: four lines give three events.
    ASSERT_TRUE(script.parse("# comment\n5 down 1 10 20\n5 down 2 30 40  # two fingers\n7 tilt 0 0 -1\n", error));
    ASSERT_EQ(script.events().size(), 3u);
    EXPECT_EQ(script.events()[1].id, 2);
    EXPECT_EQ(script.lastFrame(), 7);
    EXPECT_FALSE(script.parse("1 down 1 10\n", error));
    EXPECT_EQ(error.rfind("line 1", 0), 0u);
    EXPECT_FALSE(script.parse("\n0 up 1 1 1\n", error));
    EXPECT_EQ(error.rfind("line 2", 0), 0u);
    EXPECT_FALSE(script.parse("3 jump\n", error));
}

} // namespace
