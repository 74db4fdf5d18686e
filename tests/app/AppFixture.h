// AppFixture: the engine fixture with no scene running, the store in a scratch file and this
// folder's fixtures as the resource root, for the application shell's tests.
#pragma once

#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "support/TestData.h"

#include <string>

namespace app_test {

class AppFixture : public game_test::EngineFixture {
protected:
    AppFixture() : EngineFixture(Start::NoScene) {}

    void SetUp() override
    {
        EngineFixture::SetUp();
        ASSERT_FALSE(dir.path().empty());
        engine::Settings::shared().open(storeFile());
        engine::Files::shared().setRoots({game_test::fixture("")});
    }

    std::string storeFile() const { return dir.file("settings.txt"); }
    // Puts text in the store file and loads it, as a start of the game with that file would.
    void writeStore(const std::string& text) const
    {
        game_test::writeText(storeFile(), text);
        engine::Settings::shared().open(storeFile());
    }

    game_test::TempDir dir;
};

} // namespace app_test
