/*
 * Runs the game's real screens under a test. SetUp points the resource lookup at the built pack,
 * and the settings and the host commands at files in the scratch folder. After that, start sets
 * the resolution, runs the opening step unless told not to, and only then builds the scene.
 * Touches pass through the engine one frame at a time, and results are read back from the scene
 * tree, the audio recorder and the two files.
 */
#include "support/GameFixture.h"

#include "app/GameOpenInit.h"
#include "hosts/autoplay/SceneReader.h"
#include "hosts/common/HostCommandLog.h"

#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Node.h"

#include <sstream>

namespace game_test {

const char* const kPackDir = GAME_PACK_DIR;

namespace {

const char* const kStoreFile = "settings.txt";
const char* const kHostLogFile = "host.log";

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            out.push_back(line);
    return out;
}

} // namespace

std::string labelText(const engine::Node* node, int tag)
{
    // A null node, an absent child and a child of another type all end as null here, so a failed
    // comparison prints the placeholder instead of crashing.
    const auto* label = node ? dynamic_cast<const engine::BitmapLabel*>(node->childByTag(tag)) : nullptr;
    return label ? label->string() : "<no label " + std::to_string(tag) + ">";
}

GameFixture::GameFixture() : EngineFixture(Start::NoScene) {}

// Defined here because deleting hostLog_ needs the complete HostCommandLog, which the header only
// declares.
GameFixture::~GameFixture() = default;

void GameFixture::SetUp()
{
    EngineFixture::SetUp();
    // With an empty path, file() would give "/settings.txt", in the root of the file system, so
    // the set-up stops before anything is opened.
    ASSERT_FALSE(dir.path().empty()) << "no scratch folder";
    // This and the settings file must follow the base SetUp, whose reset empties the roots and
    // detaches the store from its file.
    engine::Files::shared().setRoots({kPackDir});
    engine::Files::shared().clearRecord();
    engine::Settings::shared().open(dir.file(kStoreFile));
    engine().setSurfaceSize(static_cast<int>(engine::kDesignWidth), static_cast<int>(engine::kDesignHeight));

    hostLog_ = std::make_unique<hosts::HostCommandLog>([] { return static_cast<long>(engine::Engine::shared().frameNumber()); });
    hostLog_->setQuiet(true);
    ASSERT_TRUE(hostLog_->open(dir.file(kHostLogFile)));
    engine::Platform::shared().setHostCommandSink(hostLog_.get());
}

void GameFixture::TearDown()
{
    // The base reset takes the sink away from the platform. Freeing the log before that would
    // leave the platform with a dangling pointer.
    EngineFixture::TearDown();
    hostLog_.reset();
}

void GameFixture::setLanguage(const std::string& tag)
{
    engine::Platform::shared().setLanguage(tag);
}

void GameFixture::start(const std::function<engine::Scene*()>& factory, Init init)
{
    // Set before GameOpenInit and the factory, so both already find the design resolution in
    // place.
    engine().setDesignResolution(engine::kDesignWidth, engine::kDesignHeight);
    engine().setFrameInterval(engine::Engine::kFrameSeconds);
    if (init == Init::GameOpenInit)
        GameOpenInit();
    engine::Scene* scene = factory();
    // A null scene fails the test but returns only from start; the test body carries on after the
    // call.
    ASSERT_NE(scene, nullptr);
    engine().runWithScene(scene);
}

void GameFixture::start(engine::Scene* scene, Init init)
{
    start([scene] { return scene; }, init);
}

void GameFixture::advance(int frames)
{
    runFrames(frames);
}

void GameFixture::tap(const engine::Point& point)
{
    press(point);
    release(point);
}

void GameFixture::press(const engine::Point& point, int id)
{
    touch(engine::TouchPhase::Began, id, point.x, point.y);
    runFrames(1);
}

void GameFixture::move(const engine::Point& point, int id)
{
    touch(engine::TouchPhase::Moved, id, point.x, point.y);
    runFrames(1);
}

void GameFixture::release(const engine::Point& point, int id)
{
    touch(engine::TouchPhase::Ended, id, point.x, point.y);
    runFrames(1);
}

engine::Node* GameFixture::findShowing(const std::string& name) const
{
    // Searches the tree afresh at each call. The caller does not own the node, so look it up again
    // after frames that may have removed it.
    return hosts::SceneReader(engine::Engine::shared().runningScene()).showing(name);
}

bool GameFixture::shows(const std::string& name) const
{
    return findShowing(name) != nullptr;
}

bool GameFixture::tapFrame(const std::string& name)
{
    engine::Node* node = findShowing(name);
    if (!node) {
        ADD_FAILURE() << "nothing visible in the running scene shows " << name;
        return false;
    }
    // Half the size is the centre in the node's own space, (100, 40) for a 200 by 80 node; touches
    // need it in world coordinates.
    const engine::Size size = node->contentSize();
    tap(node->convertToWorld({size.width / 2, size.height / 2}));
    return true;
}

const std::vector<std::string>& GameFixture::audioLines() const
{
    return audio.lines();
}

std::vector<std::string> GameFixture::hostCommands() const
{
    // Reads the whole log at each call, so commands from earlier in the test are included again.
    return lines(readText(dir.file(kHostLogFile)));
}

std::string GameFixture::storeText() const
{
    return readText(dir.file(kStoreFile));
}

engine::Settings& GameFixture::settings() const
{
    return engine::Settings::shared();
}

void GameFixture::expectNoMissingFiles() const
{
    for (const std::string& name : engine::Files::shared().missing())
        ADD_FAILURE() << "asked for and not found: " << name;
}

} // namespace game_test
