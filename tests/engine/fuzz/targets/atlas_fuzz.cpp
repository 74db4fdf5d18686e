// Any bytes as an atlas beside a real picture: frames inside the picture, or nothing added.
#include "engine/core/Files.h"
#include "engine/core/ReleasePool.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureCache.h"

#include "support/TempDir.h"
#include "support/TestData.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    // The fuzzer calls this function many times in one process, so the folder, the copied picture
    // and the search root are set up once and kept.
    static game_test::TempDir root;
    static const bool ready = [] {
        std::filesystem::copy_file(game_test::fixture("atlas/ui.png"), root.file("ui.png"));
        engine::Files::shared().setRoots({root.path()});
        return true;
    }();
    (void)ready;
    root.write("fuzz.plist", std::string(reinterpret_cast<const char*>(data), size));
    auto& frames = engine::FrameCache::shared();
    const bool ok = frames.addAtlas("fuzz.plist");
    // The cache was emptied at the end of the previous input, so a frame present after a failed
    // load can only come from this atlas.
    if (!ok && frames.size() != 0)
        std::abort();
    for (const auto& name : {"red.png", "blue.png", "whole.png"})
        if (engine::SpriteFrame* frame = frames.find(name))
            if (frame->rect().maxX() > frame->texture()->width() || frame->rect().maxY() > frame->texture()->height())
                std::abort();
    // These objects are shared by the whole process; frames left here would make the size test
    // misjudge the next input that fails to load.
    frames.clear();
    engine::TextureCache::shared().clear();
    engine::ReleasePool::shared().drain();
    engine::Files::shared().clearRecord();
    return 0;
}
