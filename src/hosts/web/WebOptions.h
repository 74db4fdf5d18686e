// WebOptions: the page's options, from its address (index.html turns ?seed=7&test into argv).
#pragma once

#include "engine/core/Platform.h"

#include <string>

namespace hosts {

struct WebOptions {
    bool hasSeed = false;
    long seed = 0;
    bool hasDate = false;
    engine::Date date;
    std::string language;   // empty: the browser's
    bool test = false;

    // --seed N, --date YYYY-MM-DD, --lang TAG, --test; false with a reason for anything else.
    bool parse(int argc, const char* const* argv, std::string& error);
};

} // namespace hosts
