/*
 * Puts the shared engine and game objects into a known state around each test. SetUp resets them,
 * installs the fixture's own renderer and audio recorder and, if asked, runs an empty scene;
 * TearDown resets again before it lets go of that scene. Touches are queued for the engine, so a
 * test sees their effect once runFrames has run a frame.
 */
#include "support/EngineFixture.h"
#include "support/EngineReset.h"

#include "engine/core/Files.h"
#include "engine/core/Notifications.h"
#include "engine/core/Settings.h"
#include "spx/SPX_Manager.h"
#include "state/GameState.h"
#include "state/Global.h"

namespace game_test {

const char* const kTestLanguage = "en";

namespace {

constexpr int kGlobalSlots = 12;
// Compares sizes, so a pointer added to Global stops the build until kGlobalSlots and the
// assignments below are extended.
static_assert(sizeof(Global) == kGlobalSlots * sizeof(void*), "every Global slot is cleared below");

void clearGlobalSlots()
{
    Global& g = *Global::instance();
    g.exitLayer = nullptr;
    g.gameLayer = nullptr;
    g.screenLayer = nullptr;
    g.fireLayer = nullptr;
    g.levelLayer = nullptr;
    g.menuLayer = nullptr;
    g.levelShopLayer = nullptr;
    g.levelEqulLayer = nullptr;
    g.gameSuccessLayer = nullptr;
    g.menuHelpLayer = nullptr;
    g.chouJiangLayer = nullptr;
    g.tigerLayer = nullptr;
}

void fixPlatform()
{
    engine::Platform& platform = engine::Platform::shared();
    // The integer division rounds down: frame 1 reads 16 ms, frame 2 reads 33 and frame 60 reads
    // 1000. Time follows the frame count alone, so a slow machine cannot change a result.
    platform.setClock(
        [] { return static_cast<uint32_t>(engine::Engine::shared().frameNumber() * 1000 / 60); });
    platform.fixDate(kTestDate);
    platform.setLanguage(kTestLanguage);
    platform.seedRandom(kTestSeed);
    platform.setHostCommandSink(nullptr);
}

} // namespace

void EngineFixture::resetSingletons()
{
    resetEngine([] {
        // Sprite data holds textures: it goes before the texture cache.
        SPX_Manager::purgeSharedSpriteManager();
        // Whatever the purge leaves in the pool has to go before resetEngine clears the texture
        // cache.
        engine::ReleasePool::shared().drain();
    });
    engine::Files& files = engine::Files::shared();
    files.clearRecord();
    files.setRecording(true);   // tests look at what a screen asked for
    engine::Settings& settings = engine::Settings::shared();
    settings.writeOnThread(false);
    settings.open("");
    settings.clear();
    settings.setBeforeRenameHook({});
    engine::Notifications::shared() = engine::Notifications();
    fixPlatform();
    resetGameState();
    clearGlobalSlots();
}

void EngineFixture::SetUp()
{
    resetSingletons();
    engine().setRenderer(&renderer);
    engine().setAudio(&audio);
    if (start_ == Start::EmptyScene) {
        scene = engine::Scene::create();
        engine().runWithScene(scene.get());
    }
}

void EngineFixture::TearDown()
{
    // The fixture still holds its scene while the engine resets. Dropping that reference may free
    // the scene, and the last drain takes what this leaves in the pool.
    resetSingletons();
    scene.reset();
    engine::ReleasePool::shared().drain();
}

void EngineFixture::runFrames(int n)
{
    for (int i = 0; i < n; ++i)
        engine().frame();
}

void EngineFixture::touch(engine::TouchPhase phase, int id, float x, float y)
{
    engine().queueTouch(phase, {id, {x, y}});
}

void EngineFixture::tap(float x, float y, int id)
{
    touch(engine::TouchPhase::Began, id, x, y);
    runFrames(1);
    touch(engine::TouchPhase::Ended, id, x, y);
    runFrames(1);
}

std::vector<std::string> EngineFixture::audioCalls() const
{
    std::vector<std::string> out;
    // Cuts up to the first space: "12 effect button.mp3" gives "effect button.mp3". A line without
    // a space stays whole, since npos + 1 wraps to 0.
    for (const std::string& line : audio.lines())
        out.push_back(line.substr(line.find(' ') + 1));
    return out;
}

} // namespace game_test
