// The reference scene through the headless host's offscreen GL renderer: the checked-in picture,
// the same picture stretched to another surface, the fade through black, and a lost context.
#include "GLTestSupport.h"
#include "ReferenceScene.h"

#include "hosts/headless/OffscreenContext.h"

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include "support/EngineReset.h"
#include "support/HeadlessRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

using engine::Image;
using render_test::compare;
using render_test::designPixel;
using render_test::Rgba;

using render_test::keep;
using render_test::kEdgeShare;
using render_test::kTolerance;
using render_test::readPng;

class ReferenceSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        res = dir.path() + "/res";
        std::filesystem::create_directories(res);
        render_test::writeReferenceArt(res);
    }
    void TearDown() override { game_test::resetEngine(); }

    // Runs the headless host on the reference application; its exit status.
    int runHost(std::vector<std::string> args, bool fade = false)
    {
        args.insert(args.begin(), {"--headless", "--res", res, "--data-dir", dir.path() + "/data", "--seed", "1"});
        return game_test::runHeadless(args, [fade] { return std::make_unique<render_test::ReferenceApp>(fade); });
    }

    // The engine launched on the application over res, drawing into an offscreen renderer of the
    // design size; null (with the failure recorded) when no context can be made.
    std::unique_ptr<hosts::OffscreenRenderer> launchOffscreen(engine::Application& app)
    {
        std::string error;
        auto renderer = hosts::OffscreenRenderer::create(800, 480, error);
        EXPECT_TRUE(renderer) << error;
        if (!renderer)
            return nullptr;
        engine::Files::shared().setRoots({res});
        engine::Engine& engine = engine::Engine::shared();
        engine.reset();
        engine.setRenderer(renderer.get());
        engine.setSurfaceSize(800, 480);
        engine.setApplication(&app);
        EXPECT_TRUE(engine.launch());
        return renderer;
    }

    game_test::TempDir dir;
    std::string res;
};

TEST_F(ReferenceSceneTest, MatchesTheExpectedPicture)
{
    const std::string shot = dir.file("reference.png");
    ASSERT_EQ(runHost({"--frames", std::to_string(render_test::kReferenceFrame), "--screenshot", shot}), 0);
    keep(shot, "reference_800x480_actual.png");
    // With this variable set, the new shot takes the place of the expected picture before that is
    // read below, so the run compares the picture with itself.
    if (std::getenv("RENDER_TEST_WRITE_EXPECTED"))
        keep(shot, render_test::expectedReferencePath());

    const Image actual = readPng(shot);
    const Image expected = readPng(render_test::expectedReferencePath());
    ASSERT_FALSE(expected.empty()) << "no expected picture at " << render_test::expectedReferencePath();
    ASSERT_EQ(actual.width, 800);
    ASSERT_EQ(actual.height, 480);
    const auto d = compare(actual, expected, kTolerance);
    // A small share of the 384,000 pixels may differ by more than the tolerance, so slight
    // differences along edges do not fail the test.
    EXPECT_LE(double(d.beyond), kEdgeShare * 800 * 480)
        << d.beyond << " pixels differ by more than " << kTolerance << " (largest " << d.largest
        << "); see " << render_test::outputFile("reference_800x480_actual.png");
}

TEST_F(ReferenceSceneTest, AnotherSurfaceShowsTheSamePictureStretched)
{
    const std::string shot = dir.file("wide.png");
    // The surface is 1.6 times as wide and 1.5 times as high as the expected picture, so the two
    // axes stretch by different factors.
    ASSERT_EQ(runHost({"--frames", std::to_string(render_test::kReferenceFrame), "--size", "1280x720",
                       "--screenshot", shot}), 0);
    keep(shot, "reference_1280x720_actual.png");
    const Image actual = readPng(shot);
    const Image expected = readPng(render_test::expectedReferencePath());
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(actual.width, 1280);
    ASSERT_EQ(actual.height, 720);

    const std::size_t beyond = render_test::stretchedMisses(actual, expected, kTolerance, "reference_1280x720_misses.png");
    // The limit is a share of the expected picture's 384,000 pixels, not of this surface's
    // 921,600.
    EXPECT_LE(double(beyond), kEdgeShare * 800 * 480) << beyond << " pixels differ";
}

TEST_F(ReferenceSceneTest, TheFadeDarkensTheOldSceneToBlackThenShowsTheNewOne)
{
    using namespace render_test;
    const std::string start = dir.file("start.png"), quarter = dir.file("quarter.png"),
                      middle = dir.file("middle.png"), end = dir.file("end.png");
    // One run takes the four shots, so they show the same fade. The run lasts until kFadeEndFrame,
    // since a later shot would never be reached.
    ASSERT_EQ(runHost({"--frames", std::to_string(kFadeEndFrame), "--screenshot-at", std::to_string(kFadeStartFrame), start,
                       "--screenshot-at", std::to_string(kFadeQuarterFrame), quarter, "--screenshot-at",
                       std::to_string(kFadeMiddleFrame), middle, "--screenshot-at", std::to_string(kFadeEndFrame), end},
                      true),
              0);
    keep(start, "fade_start_actual.png");
    keep(quarter, "fade_quarter_actual.png");
    keep(middle, "fade_middle_actual.png");
    const Image before = readPng(start), half = readPng(quarter), black = readPng(middle), after = readPng(end);
    ASSERT_FALSE(before.empty() || half.empty() || black.empty() || after.empty());

    // A quarter in, every pixel of the frozen old scene at half its brightness.
    std::size_t off = 0;
    // Four bytes a pixel, with alpha left out; off counts colour channels, not pixels. A channel
    // of 201 halves to 100, so 98 to 102 pass. Indexing half by the size of before relies on both
    // shots coming from the same surface.
    for (std::size_t i = 0; i + 3 < before.rgba.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(int(half.rgba[i + c]) - int(before.rgba[i + c]) / 2) > 2)
                ++off;
    EXPECT_EQ(off, 0u);
    EXPECT_GT(designPixel(before, 70, 410)[0], 100);   // the scene was not black to begin with

    // No tolerance here: a single channel at 1 counts as lit.
    std::size_t lit = 0;
    for (std::size_t i = 0; i + 3 < black.rgba.size(); i += 4)
        if (black.rgba[i] || black.rgba[i + 1] || black.rgba[i + 2])
            ++lit;
    EXPECT_EQ(lit, 0u);

    for (const auto& [x, y] : {std::pair{10.0f, 10.0f}, std::pair{400.0f, 240.0f}, std::pair{790.0f, 470.0f}})
        EXPECT_TRUE(render_test::near(designPixel(after, x, y), {255, 255, 255, 255}, 0));
}

TEST_F(ReferenceSceneTest, AfterALostContextTheNextFrameIsTheSamePicture)
{
    render_test::ReferenceApp app;
    const auto renderer = launchOffscreen(app);
    ASSERT_TRUE(renderer);
    engine::Engine& engine = engine::Engine::shared();
    for (long f = 0; f < render_test::kReferenceFrame; ++f)
        engine.frame();
    engine.pause();   // nothing moves from here on
    engine.frame();
    Image before;
    ASSERT_TRUE(renderer->readPixels(before));
    const std::size_t uploads = renderer->textureUploads();

    engine.surfaceRecreated(800, 480);
    engine.frame();
    Image after;
    ASSERT_TRUE(renderer->readPixels(after));
    EXPECT_EQ(renderer->textureUploads(), 2 * uploads);   // every texture once again
    const auto d = compare(before, after, 0);
    EXPECT_EQ(d.beyond, 0u) << "largest difference " << d.largest;
    engine.reset();
}

// Pictures decoded ahead for a later screen go up between frames, but only once a frame has been
// drawn: the first frame, which they would only delay, carries none of them; the next frame does,
// before it draws.
TEST_F(ReferenceSceneTest, PicturesDecodedAheadWaitForTheFirstFrameThenGoUpBeforeTheNext)
{
    const Image spot = render_test::paint(8, 8, [](int x, int y) { return engine::Color4B {uint8_t(x * 30), uint8_t(y * 30), 90, 255}; });
    ASSERT_TRUE(engine::writePng(res + "/ahead_a.png", spot));
    ASSERT_TRUE(engine::writePng(res + "/ahead_b.png", spot));
    render_test::ReferenceApp app;
    const auto renderer = launchOffscreen(app);
    ASSERT_TRUE(renderer);
    engine::Engine& engine = engine::Engine::shared();
    engine.pause();   // the scene shows the same pictures in both frames
    engine::TextureCache& cache = engine::TextureCache::shared();
    const engine::Ref<engine::Texture> a(cache.get("ahead_a.png")), b(cache.get("ahead_b.png"));
    ASSERT_TRUE(a && b);
    a->pendingDecode()->run();   // as a decoding thread does
    b->pendingDecode()->run();

    engine.frame();
    const std::size_t firstFrame = renderer->textureUploads();
    EXPECT_TRUE(renderer->uploadAhead(*a)) << "the first frame put a picture ahead up";
    engine.frame();
    EXPECT_FALSE(renderer->uploadAhead(*b)) << "the second frame did not put it up";
    EXPECT_EQ(renderer->textureUploads(), firstFrame + 2);   // a by hand, b by the engine, nothing else
    engine.reset();
}

} // namespace
