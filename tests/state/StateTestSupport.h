// Helpers of the game-state tests: the scratch folder, the engine fixture and the lines of a
// store file.
#pragma once

#include "support/EngineFixture.h"
#include "support/TempDir.h"

#include <set>
#include <sstream>
#include <string>

namespace state_test {

// The non-empty lines of a store file.
inline std::multiset<std::string> storeLines(const std::string& path)
{
    std::multiset<std::string> lines;
    std::istringstream in(game_test::readText(path));
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.insert(line);
    return lines;
}

} // namespace state_test
