// TestData: the committed files of the test folder being built (its TEST_DATA_DIR).
#pragma once

#include <string>

namespace game_test {

// A file under the folder's "fixtures/".
inline std::string fixture(const std::string& name)
{
    return std::string(TEST_DATA_DIR) + "/fixtures/" + name;
}

} // namespace game_test
