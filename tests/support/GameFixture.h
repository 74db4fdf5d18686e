// GameFixture: the game as a player meets it, for screen tests. On top of EngineFixture:
// - the real generated resource pack (the build's res/) as the only resource root;
// - the settings store in a file of a TempDir (storeText() shows it);
// - the null renderer, which records what each frame draws (the screens' pictures are checked
//   against references by tools/screens);
// - the audio recorder (audioLines()) and the host commands the game sends (hostCommands()),
//   both as "<frame> <call> [<args>]" lines, the frame being the engine's frame count;
// - the fixed date 2026-12-24, seed 1 and language "en" (setLanguage("zh") before start() for
//   the Chinese pictures).
// No scene runs until start(). The record of resource lookups is on from the start of each test.
#pragma once

#include "support/EngineFixture.h"
#include "support/TempDir.h"

#include "engine/core/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
class Settings;
}

namespace hosts {
class HostCommandLog;
}

namespace game_test {

extern const char* const kPackDir;   // the build's res/ folder

// The text of the label under tag on node, or "<no label TAG>" when node has none there.
std::string labelText(const engine::Node* node, int tag);

class GameFixture : public EngineFixture {
protected:
    GameFixture();
    ~GameFixture() override;

    void SetUp() override;
    void TearDown() override;

    // The device language for the next start(); "en" unless set.
    void setLanguage(const std::string& tag);

    enum class Init { GameOpenInit, None };
    // Runs GameOpenInit (unless Init::None), then a scene made by factory as the game's first
    // scene, as the application does when it is launched. Nothing is advanced yet. Screens read
    // the game state and the language when they are built, so pass the factory
    // (start(screens::preparationScene), start(kit::sceneWith<LevelLayer>)) rather than a scene
    // built before the start.
    void start(const std::function<engine::Scene*()>& factory, Init init = Init::GameOpenInit);
    // The same with a scene built already: for a test that has set the state up itself.
    void start(engine::Scene* scene, Init init = Init::GameOpenInit);
    void advance(int frames);

    // A touch that begins and ends at point, over two frames.
    using EngineFixture::tap;
    void tap(const engine::Point& point);
    // A held touch: press begins it (one frame), release ends it (one frame).
    void press(const engine::Point& point, int id = 1);
    void move(const engine::Point& point, int id = 1);
    void release(const engine::Point& point, int id = 1);

    // Taps the centre of the frontmost visible node of the running scene that shows name (an
    // atlas frame or an image file of the pack); fails the test and returns false when none does.
    bool tapFrame(const std::string& name);
    // A visible node of the running scene shows name.
    bool shows(const std::string& name) const;
    // The frontmost visible node that shows name, or null.
    engine::Node* findShowing(const std::string& name) const;

    const std::vector<std::string>& audioLines() const;
    std::vector<std::string> hostCommands() const;
    std::string storeText() const;              // the store's file as it stands
    engine::Settings& settings() const;

    // Fails the test for every resource or atlas frame that was asked for and not found.
    void expectNoMissingFiles() const;

    TempDir dir;

private:
    std::unique_ptr<hosts::HostCommandLog> hostLog_;
};

} // namespace game_test
