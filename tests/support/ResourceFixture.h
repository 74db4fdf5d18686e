// ResourceFixture: the engine fixture with the resource lookup over a fresh folder (root) and
// the committed fixtures of the test folder, searched in that order.
#pragma once

#include "engine/core/Files.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "support/TestData.h"

#include <algorithm>
#include <string>

namespace game_test {

class ResourceFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::Files::shared().setRoots({root.path(), fixture("")});
        engine::Files::shared().clearRecord();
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

} // namespace game_test
