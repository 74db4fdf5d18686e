// Any bytes as a settings file: read, or moved aside whole. What was read is written back and
// reads again without loss.
#include "engine/core/Settings.h"

#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static game_test::TempDir dir;
    const std::string file = dir.file("save.txt");
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::filesystem::remove(file + ".damaged");
    dir.write("save.txt", input);

    engine::Settings store;
    store.setReporter([](const std::string&) {});
    store.open(file);
    if (std::filesystem::exists(file + ".damaged")) {
        if (game_test::readText(file + ".damaged") != input || std::filesystem::exists(file))
            std::abort();
        return 0;
    }
    if (!store.flush())
        std::abort();
    const std::string written = game_test::readText(file);
    engine::Settings again;
    again.setReporter([](const std::string&) {});
    again.open(file);
    if (std::filesystem::exists(file + ".damaged") || !again.flush() || game_test::readText(file) != written)
        std::abort();
    return 0;
}
