// EngineFixture: every engine and game singleton back in its first state before and after each
// test, on the null renderer and the audio recorder.
//
// Reset: the engine (scene, scheduler, actions, touch handlers, queued input, frame count, pause
// and end), the release pool, the texture, frame, font and sprite caches, the resource lookup and
// its record, the settings store (in memory), the platform services, the notifications, the
// game-state globals and the Global slots.
//
// The platform is fixed: the clock reads floor(f * 1000 / 60) ms after f frames, the date is
// 2026-12-24, the language "en", the random generator seeded with 1, no host-command sink.
//
// Unless a derived fixture asks otherwise, an empty scene (`scene`) is running when a test
// starts.
#pragma once

#include "engine/Engine.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Geometry.h"
#include "engine/core/Platform.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_test {

constexpr engine::Date kTestDate {2026, 12, 24};
constexpr long kTestSeed = 1;
extern const char* const kTestLanguage;   // "en"

class EngineFixture : public ::testing::Test {
protected:
    enum class Start { EmptyScene, NoScene };
    explicit EngineFixture(Start start = Start::EmptyScene) : start_(start) {}

    void SetUp() override;
    void TearDown() override;

    // Puts every singleton back in its first state; SetUp and TearDown call it.
    static void resetSingletons();

    static engine::Engine& engine() { return engine::Engine::shared(); }

    void runFrames(int n);
    void touch(engine::TouchPhase phase, int id, float x, float y);
    // A whole tap: the touch begins in one frame and ends in the next.
    void tap(float x, float y, int id = 1);

    // The audio calls seen, without their frame numbers ("effect button.mp3").
    std::vector<std::string> audioCalls() const;

    engine::NullRenderer renderer;
    engine::AudioRecorder audio {[] { return static_cast<int64_t>(engine::Engine::shared().frameNumber()); }};
    engine::Ref<engine::Scene> scene;   // the running empty scene (Start::EmptyScene)

private:
    Start start_;
};

} // namespace game_test
