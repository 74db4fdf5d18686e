// The offscreen renderer ends every frame as a buffer swap would, so a long headless run keeps its
// memory: the driver does not pile up one frame's commands and buffers after another.
#include "hosts/headless/OffscreenContext.h"

#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Resident memory of this process in kB.
long residentKb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

bool underAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

void drawFrame(engine::Renderer& renderer, int frame)
{
    renderer.beginFrame(800, 480);
    for (int i = 0; i < 400; ++i) {
        const float x = static_cast<float>((i * 37 + frame) % 760);
        const float y = static_cast<float>((i * 53) % 440);
        const engine::Color4B colour {200, 100, 50, 255};
        const engine::Vertex corners[4] = {{{x, y}, 0, 1, colour}, {{x + 40, y}, 1, 1, colour},
                                           {{x + 40, y + 40}, 1, 0, colour}, {{x, y + 40}, 0, 0, colour}};
        renderer.quad(nullptr, corners);
    }
    renderer.endFrame();
}

TEST(OffscreenRendererMemory, StaysFlatOverManyFrames)
{
    // The sanitizer holds freed memory back on purpose, so only the plain build can see growth.
    if (underAddressSanitizer())
        GTEST_SKIP() << "resident memory is not meaningful under the address sanitizer";
    std::string error;
    auto renderer = hosts::OffscreenRenderer::create(800, 480, error);
    ASSERT_TRUE(renderer) << error;
    for (int frame = 0; frame < 100; ++frame)
        drawFrame(*renderer, frame);
    const long before = residentKb();
    constexpr int kFrames = 400;
    for (int frame = 100; frame < 100 + kFrames; ++frame)
        drawFrame(*renderer, frame);
    const long grown = residentKb() - before;
    // Unflushed, each of these frames kept about a quarter of a megabyte: 100 MB over 400 frames.
    EXPECT_LT(grown, 40 * 1024) << "resident memory grew by " << grown << " kB over " << kFrames << " frames";
}

} // namespace
