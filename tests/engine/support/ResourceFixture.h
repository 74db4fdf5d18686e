// ResourceFixture: resource lookup over a fresh folder (root) and the committed fixtures, with
// every cache emptied and the lookup record cleared around each test.
#pragma once

#include "engine/core/Files.h"
#include "engine/core/ReleasePool.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureCache.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace testing_support {

class ResourceFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Files::shared().setRoots({root.path(), fixture("")});
        engine::Files::shared().clearRecord();
        engine::Files::shared().setRecording(true);
    }
    void TearDown() override
    {
        engine::FontCache::shared().clear();
        engine::FrameCache::shared().clear();
        engine::TextureCache::shared().clear();
        engine::ReleasePool::shared().drain();
        engine::Files::shared().setRoots({});
        engine::Files::shared().clearRecord();
        engine::Files::shared().setRecording(false);
    }
public:
    // The name was asked for and not found (or found damaged).
    static bool recordedMissing(const std::string& name)
    {
        const auto missing = engine::Files::shared().missing();
        return std::find(missing.begin(), missing.end(), name) != missing.end();
    }

protected:
    TempDir root;
};

} // namespace testing_support
