/*
 * Walks argv once from index 1, filling the fields and stopping at the first argument it refuses,
 * with the reason in error. Fields set before that point keep their values.
 */
#include "hosts/web/WebOptions.h"

#include <cstdlib>

namespace hosts {

bool WebOptions::parse(int argc, const char* const* argv, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but stands last fails this test and ends in the
        // unknown-option branch.
        const bool hasValue = i + 1 < argc;
        if (arg == "--test") {
            test = true;
        } else if (arg == "--seed" && hasValue) {
            char* end = nullptr;
            seed = std::strtol(argv[++i], &end, 10);
            // Refuses an empty value and trailing characters: "7x" leaves end at the x.
            if (!*argv[i] || *end) {
                error = std::string("--seed takes a whole number, not ") + argv[i];
                return false;
            }
            hasSeed = true;
        } else if (arg == "--date" && hasValue) {
            if (!engine::Platform::parseDate(argv[++i], date)) {
                error = std::string("--date takes a day that exists as YYYY-MM-DD, not ") + argv[i];
                return false;
            }
            hasDate = true;
        } else if (arg == "--lang" && hasValue) {
            language = argv[++i];
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

} // namespace hosts
