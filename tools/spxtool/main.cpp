// spxtool: looks into .sprite files for the people who make the art.
//
//   spxtool info FILE.sprite
//   spxtool render FILE.sprite --action N --out DIR [--collide] [--scale S] [--transform T]
//
// The images are found by the game's rule: FILE.png beside the file for one bitmap, FILE<id>.png
// for several.
#include "SpriteInfo.h"
#include "SpriteRender.h"

#include "spx/SPX_Data.h"
#include "spx/SPX_Manager.h"

#include "engine/core/ReleasePool.h"
#include "engine/render/TextureCache.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: spxtool info FILE.sprite\n"
    "       spxtool render FILE.sprite --action N --out DIR [--collide] [--scale S] [--transform T]\n";

// Returns the exit status for a bad command line, 2, so callers can write return Usage(...) in one
// step. Status 1 is kept for work that was asked for correctly but failed, and 0 for success. The
// text goes to stderr, leaving stdout for results.
int Usage(const std::string& problem)
{
    std::cerr << "spxtool: " << problem << '\n' << kUsage;
    return 2;
}

// Accepts a whole decimal number in the signed 16-bit range and leaves out untouched on failure.
// "12" gives 12; "12x" fails because end stops at the x; "40000" fails the range test.
bool ParseInt(const std::string& text, int& out)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The empty test is needed because strtol on "" leaves end at the terminator, which would pass
    // as 0. A number too big for long is clamped by strtol and so still falls outside the range.
    if (text.empty() || *end != '\0' || value < -32768 || value > 32767)
        return false;
    out = static_cast<int>(value);
    return true;
}

// Why file cannot be a sprite file to read (missing, a folder, a device), or "" when it can.
std::string NotAFile(const std::string& file)
{
    std::error_code failed;
    const auto status = std::filesystem::status(file, failed);
    // Tested before failed, since a missing path may set the error code too and would then get the
    // system's wording instead.
    if (status.type() == std::filesystem::file_type::not_found)
        return "no such file";
    if (failed)
        return failed.message();
    if (status.type() == std::filesystem::file_type::directory)
        return "it is a folder, not a .sprite file";
    if (status.type() != std::filesystem::file_type::regular)
        return "it is not a regular file";
    return "";
}

// Loads the file by its absolute path, with its images; prints the result code.
engine::Ref<SPX_Data> Load(const std::string& file, int& result, std::string& imageName)
{
    if (const std::string why = NotAFile(file); !why.empty()) {
        std::cerr << "spxtool: cannot load " << file << ": " << why << '\n';
        result = -1;
        return nullptr;
    }
    std::error_code ignored;
    const std::string path = std::filesystem::absolute(file, ignored).lexically_normal().string();
    engine::Ref<SPX_Data> data = SPX_Data::Create();
    result = data->ReadData(path.c_str());
    std::cout << "file " << file << '\n' << "result " << result << '\n';
    if (result != 0) {
        std::cerr << "spxtool: cannot load " << file << ": result " << result << " (" << DescribeResult(result)
                  << ")\n";
        return nullptr;
    }
    // The image name is derived from the same absolute path that was read, so the images are
    // looked for beside the sprite.
    imageName = SPX_Manager::ImageNameFor(path.c_str());
    data->LoadBitmap(imageName.c_str());
    return data;
}

int Info(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return Usage("info takes one file");
    int result = 0;
    std::string imageName;
    engine::Ref<SPX_Data> data = Load(args[0], result, imageName);
    if (!data)
        return 1;
    PrintSpriteInfo(*data, imageName, std::cout);
    return 0;
}

int Render(const std::vector<std::string>& args)
{
    RenderOptions options;
    std::string file;
    // Action 0 is both a valid choice and the default in options, so a separate flag has to record
    // that --action was given.
    bool haveAction = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option that comes last without its value fails its branch and ends up as an
        // unexpected argument. The ++i in the branches below steps over the value.
        const bool hasValue = i + 1 < args.size();
        if (a == "--action" && hasValue) {
            if (!ParseInt(args[++i], options.action))
                return Usage("--action needs an action number");
            haveAction = true;
        } else if (a == "--out" && hasValue) {
            options.outDir = args[++i];
        } else if (a == "--scale" && hasValue) {
            options.scale = std::strtof(args[++i].c_str(), nullptr);
            // Written as a negated range so that NaN is refused too. Text that isn't a number
            // parses as 0 and fails here as well.
            if (!(options.scale > 0 && options.scale <= 16))
                return Usage("--scale needs a number above 0 and at most 16");
        } else if (a == "--transform" && hasValue) {
            if (!ParseInt(args[++i], options.transform) || options.transform < 0 || options.transform > 7)
                return Usage("--transform needs an orientation code 0..7");
        } else if (a == "--collide") {
            options.collide = true;
        } else if (file.empty() && a.rfind("--", 0) != 0) {
            file = a;
        } else {
            return Usage("unexpected argument " + a);
        }
    }
    if (file.empty() || !haveAction || options.outDir.empty())
        return Usage("render needs a file, --action and --out");

    int result = 0;
    std::string imageName;
    engine::Ref<SPX_Data> data = Load(file, result, imageName);
    if (!data)
        return 1;
    std::error_code failed;
    // An existing folder is not an error, so failure is judged by the code and not by the return
    // value. This runs after Load, so a sprite that can't be read leaves no new folder behind.
    std::filesystem::create_directories(options.outDir, failed);
    if (failed) {
        std::cerr << "spxtool: cannot make " << options.outDir << ": " << failed.message() << '\n';
        return 1;
    }
    // For "art/hero.sprite" the stem is "hero".
    options.stem = std::filesystem::path(file).stem().string();
    std::string error;
    const bool ok = RenderAction(*data, options, std::cout, error);
    if (!ok)
        std::cerr << "spxtool: " << error << '\n';
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage("no command");
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage;
        return 0;
    }
    // The argc check above keeps argv + 2 within range; with a command alone the list is empty.
    const std::vector<std::string> args(argv + 2, argv + argc);
    int status = 2;
    if (command == "info")
        status = Info(args);
    else if (command == "render")
        status = Render(args);
    else
        return Usage("unknown command " + command);
    // The status is held until here so that cleanup runs after success and failure alike. Info and
    // Render have returned, so their own references to the sprite data are already gone when the
    // pool is drained and the textures are dropped.
    engine::ReleasePool::shared().drain();
    engine::TextureCache::shared().clear();
    return status;
}
