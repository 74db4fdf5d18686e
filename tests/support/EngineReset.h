// resetEngine: the engine and its caches back in their first state, for tests that run without
// the game (EngineFixture adds the game's state on top).
#pragma once

#include "engine/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/ReleasePool.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureCache.h"

namespace game_test {

// The engine (scene, scheduler, actions, touches, input, frame count), the release pool, the
// font, frame and texture caches and the resource roots. beforeCaches runs between the first
// drain and the caches (what holds textures goes before the texture cache).
template <class BeforeCaches>
void resetEngine(BeforeCaches beforeCaches)
{
    engine::Engine& e = engine::Engine::shared();
    e.reset();
    e.setApplication(nullptr);
    e.setFrameInterval(engine::Engine::kFrameSeconds);
    engine::ReleasePool::shared().drain();
    beforeCaches();
    engine::FontCache::shared().clear();
    engine::FrameCache::shared().clear();
    engine::TextureCache::shared().clear();
    engine::ReleasePool::shared().drain();
    engine::Files::shared().setRoots({});
}

inline void resetEngine()
{
    resetEngine([] {});
}

} // namespace game_test
