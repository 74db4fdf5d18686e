// Helpers of the application tests: a scratch store, the audio recorder and the null renderer
// plugged into a freshly reset engine.
#pragma once

#include "engine/Engine.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Files.h"
#include "engine/core/Platform.h"
#include "engine/core/ReleasePool.h"
#include "engine/core/Settings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "state/GameState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace app_test {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "app-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        resetGameState();
        engine::Engine& engine = engine::Engine::shared();
        engine.reset();
        engine.setAudio(&audio_);
        engine.setRenderer(&renderer_);
        engine.setSurfaceSize(800, 480);
        engine::Settings::shared().open(storeFile());
        engine::Files::shared().setRoots({std::string(TEST_DATA_DIR) + "/fixtures"});
        engine::Files::shared().clearRecord();
        engine::Files::shared().setRecording(true);
        engine::Platform::shared().setLanguage("en");
    }
    void TearDown() override
    {
        engine::Engine& engine = engine::Engine::shared();
        engine.reset();
        engine.setApplication(nullptr);
        engine.setAudio(nullptr);
        engine.setRenderer(nullptr);
        engine::ReleasePool::shared().drain();
        engine::TextureCache::shared().clear();
        engine::Settings::shared().open("");
        engine::Files::shared().setRoots({});
        engine::Files::shared().setRecording(false);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    std::string storeFile() const { return dir_ + "/settings.txt"; }
    // Puts text in the store file and loads it, as a start of the game with that file would.
    void writeStore(const std::string& text) const
    {
        std::ofstream(storeFile(), std::ios::binary) << text;
        engine::Settings::shared().open(storeFile());
    }

    // The audio calls seen, without their frame numbers.
    std::vector<std::string> audioCalls() const
    {
        std::vector<std::string> out;
        for (const std::string& line : audio_.lines())
            out.push_back(line.substr(line.find(' ') + 1));
        return out;
    }

    std::string dir_;
    engine::AudioRecorder audio_ {[] { return static_cast<int64_t>(engine::Engine::shared().frameNumber()); }};
    engine::NullRenderer renderer_;
};

} // namespace app_test
