// EngineFixture: a clean engine on the null renderer for each test, with a running scene and
// helpers to run frames and feed touches.
#pragma once

#include "engine/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/ReleasePool.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine().reset();
        engine().setRenderer(&renderer);
        engine::Files::shared().clearRecord();
        engine::Files::shared().setRecording(true);
        scene = engine::Scene::create();
        engine().runWithScene(scene.get());
    }
    void TearDown() override
    {
        engine().reset();
        scene.reset();
        engine::ReleasePool::shared().drain();
        engine::TextureCache::shared().clear();
        engine::FrameCache::shared().clear();
        engine::Files::shared().setRecording(false);
        engine::Files::shared().clearRecord();
    }

    static engine::Engine& engine() { return engine::Engine::shared(); }

    void runFrames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine().frame();
    }
    void touch(engine::TouchPhase phase, int id, float x, float y)
    {
        engine().queueTouch(phase, {id, {x, y}});
    }
    // A full tap delivered over two frames.
    void tap(float x, float y, int id = 1)
    {
        touch(engine::TouchPhase::Began, id, x, y);
        runFrames(1);
        touch(engine::TouchPhase::Ended, id, x, y);
        runFrames(1);
    }

    engine::NullRenderer renderer;
    engine::Ref<engine::Scene> scene;
};

} // namespace testing_support
