// Sprite drawing: the quad field through the engine's sprites and GL renderer, against two anchor
// programs drawing the same quads: plain GLES2 into the same kind of framebuffer as the headless
// renderer's, and SDL2's renderer into an SDL window identical to the one the engine draws into.
#include "QuadField.h"
#include "Interleaved.h"
#include "RawQuads.h"
#include "SdlQuads.h"
#include "SdlWindow.h"

#include "engine/core/Ref.h"
#include "engine/core/ReleasePool.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "hosts/headless/OffscreenContext.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

// One offscreen context for the whole run; the engine and the GLES2 anchor draw into its framebuffer.
hosts::OffscreenRenderer* renderer()
{
    static std::unique_ptr<hosts::OffscreenRenderer> made = [] {
        std::string error;
        auto r = hosts::OffscreenRenderer::create(800, 480, error);
        if (!r)
            std::fprintf(stderr, "sniper_bench: %s\n", error.c_str());
        return r;
    }();
    return made.get();
}

// The offscreen renderer made current, or null with the benchmark skipped.
hosts::OffscreenRenderer* currentOffscreen(benchmark::State& state)
{
    hosts::OffscreenRenderer* gl = renderer();
    if (!gl) {
        state.SkipWithError("no GL context");
        return nullptr;
    }
    gl->offscreen().makeCurrent();
    return gl;
}

// Two identical SDL windows, for the whole run: the engine's GL renderer in the context of one,
// SDL's own renderer on the other. The GL renderer is made after its context and goes before it.
struct SdlPair {
    std::unique_ptr<bench::SdlWindow> engineWindow, sdlWindow;
    std::unique_ptr<engine::GLRenderer> engine;
    std::unique_ptr<bench::SdlQuads> sdl;
    std::string error;

    SdlPair()
    {
        engineWindow = bench::SdlWindow::open(true, error);
        if (engineWindow) {
            engine = std::make_unique<engine::GLRenderer>();
            sdlWindow = bench::SdlWindow::open(false, error);
        }
        if (sdlWindow)
            sdl = bench::SdlQuads::create(sdlWindow->window(), bench::spotPicture(), error);
        if (!error.empty())
            std::fprintf(stderr, "sniper_bench: %s\n", error.c_str());
    }
    ~SdlPair()
    {
        if (engine && engineWindow->makeCurrent())
            engine.reset();
    }
    bool ready() const { return engine && sdl; }
    // The engine's frame ends as SDL's renderer ends its own: one pixel read back (which waits
    // for the frame), then a buffer swap.
    void endEngineFrame() const
    {
        uint32_t pixel = 0;
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
        engineWindow->swap();
    }
};

SdlPair* sdlPair(benchmark::State& state)
{
    static SdlPair pair;
    if (!pair.ready()) {
        state.SkipWithError(("no SDL window to draw into: " + pair.error).c_str());
        return nullptr;
    }
    state.SetLabel(bench::SdlWindow::driver() + " driver");
    return &pair;
}

// The quad field as engine sprites under one root, for the renderer whose context is current.
class EngineField {
public:
    explicit EngineField(float side) : texture_(engine::Texture::create(bench::spotPicture())), root_(engine::Node::create())
    {
        for (int i = 0; i < bench::kQuads; ++i) {
            engine::Sprite* s = engine::Sprite::createWithTexture(texture_.get());
            s->setScale(side / bench::kTextureSize);
            root_->addChild(s);
            sprites_.push_back(s);
        }
        engine::ReleasePool::shared().drain();
    }
    void drawFrame(engine::GLRenderer& gl, long frame)
    {
        for (int i = 0; i < bench::kQuads; ++i) {
            const bench::QuadPlace p = bench::placeOf(i, frame);
            sprites_[std::size_t(i)]->setPosition(p.x, p.y);
            sprites_[std::size_t(i)]->setRotation(p.degrees);
        }
        gl.beginFrame(800, 480);
        root_->visit(gl, 255);
        gl.endFrame();
    }

private:
    engine::Ref<engine::Texture> texture_;
    engine::Ref<engine::Node> root_;
    std::vector<engine::Sprite*> sprites_;
};

void engineFrames(benchmark::State& state, engine::GLRenderer& gl, const std::function<void()>& frameEnd)
{
    EngineField field(static_cast<float>(state.range(0)));
    long frame = 0;
    for (auto _ : state) {
        field.drawFrame(gl, frame++);
        frameEnd();
    }
    state.counters["draw_calls"] = static_cast<double>(gl.drawCalls());
}

void engineSprites(benchmark::State& state)
{
    hosts::OffscreenRenderer* gl = currentOffscreen(state);
    if (!gl)
        return;
    engineFrames(state, *gl, [] { glFinish(); });
}

void rawGles2(benchmark::State& state)
{
    if (!currentOffscreen(state))
        return;
    bench::RawQuads raw(bench::spotPicture());
    long frame = 0;
    for (auto _ : state) {
        raw.drawFrame(frame++, static_cast<float>(state.range(0)));
        glFinish();
    }
}

void engineInSdlWindow(benchmark::State& state)
{
    SdlPair* pair = sdlPair(state);
    if (!pair)
        return;
    pair->engineWindow->makeCurrent();
    engineFrames(state, *pair->engine, [pair] { pair->endEngineFrame(); });
}

void sdlRenderer(benchmark::State& state, bench::SdlQuads::Call call)
{
    SdlPair* pair = sdlPair(state);
    if (!pair)
        return;
    long frame = 0;
    for (auto _ : state)
        pair->sdl->drawFrame(frame++, static_cast<float>(state.range(0)), call);
}

// The largest difference of a colour channel between two pictures of the same size.
int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    if (a.size() != b.size() || a.empty())
        return 255;
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (i % 4 != 3)
            worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
}

// A ratio means something only while the anchors draw the engine's picture: one turned frame of
// each program at both sizes, against the engine's on the same kind of surface. Rounding in the
// blend gives a difference of 1.
void anchorsDrawTheEnginePicture(benchmark::State& state)
{
    constexpr long kFrame = 17;
    constexpr int kRounding = 1;
    hosts::OffscreenRenderer* gl = renderer();
    SdlPair* pair = sdlPair(state);
    if (!gl || !pair) {
        if (!gl)
            state.SkipWithError("no GL context");
        return;
    }
    int raw = 0, copyEx = 0, geometry = 0;
    for (auto _ : state)
        for (const float side : {4.0f, 64.0f}) {
            engine::Image engine, anchor;
            gl->offscreen().makeCurrent();
            EngineField offscreenField(side);
            offscreenField.drawFrame(*gl, kFrame);
            gl->readPixels(engine);
            bench::RawQuads rawQuads(bench::spotPicture());
            rawQuads.drawFrame(kFrame, side);
            gl->readPixels(anchor);
            raw = std::max(raw, largestDifference(engine.rgba, anchor.rgba));

            pair->engineWindow->makeCurrent();
            EngineField windowField(side);
            windowField.drawFrame(*pair->engine, kFrame);
            pair->engine->readPixels(engine);
            for (const auto call : {bench::SdlQuads::Call::CopyEx, bench::SdlQuads::Call::Geometry}) {
                pair->sdl->drawFrame(kFrame, side, call);
                pair->sdl->readFrame(anchor.rgba);
                int& worst = call == bench::SdlQuads::Call::CopyEx ? copyEx : geometry;
                worst = std::max(worst, largestDifference(engine.rgba, anchor.rgba));
            }
        }
    state.counters["raw_gles2"] = raw;
    state.counters["sdl_copy_ex"] = copyEx;
    state.counters["sdl_geometry"] = geometry;
    if (std::max({raw, copyEx, geometry}) > kRounding)
        state.SkipWithError("an anchor program draws another picture than the engine: its ratios say nothing");
}

// The pairs whose ratio is a budget, taken in turns: one frame of 2,000 quads at a time, CPU of
// the main thread.
constexpr bench::Turns kFrameTurns {11, 30, bench::Clock::ThreadCpu};
constexpr double kRawBudget = 1.10;
constexpr double kSdlBudget = 1.0;

void spritesInTurns(benchmark::State& state)
{
    hosts::OffscreenRenderer* gl = currentOffscreen(state);
    if (!gl)
        return;
    for (auto _ : state)
        for (const float side : {4.0f, 64.0f}) {
            gl->offscreen().makeCurrent();
            EngineField field(side);
            bench::RawQuads raw(bench::spotPicture());
            long engineFrame = 0, rawFrame = 0;
            const auto ratios = bench::interleave(
                [&] {
                    field.drawFrame(*gl, engineFrame++);
                    glFinish();
                },
                [&] {
                    raw.drawFrame(rawFrame++, side);
                    glFinish();
                },
                kFrameTurns);
            bench::addVerdict("sprites/engine over raw_gles2, " + std::to_string(int(side)) + " px", ratios, kRawBudget,
                              kFrameTurns.clock);
        }
}

void sdlInTurns(benchmark::State& state)
{
    SdlPair* pair = sdlPair(state);
    if (!pair)
        return;
    for (auto _ : state)
        for (const float side : {4.0f, 64.0f})
            for (const auto call : {bench::SdlQuads::Call::CopyEx, bench::SdlQuads::Call::Geometry}) {
                pair->engineWindow->makeCurrent();
                EngineField field(side);
                long engineFrame = 0, sdlFrame = 0;
                bool engineCurrent = true;
                const auto ratios = bench::interleave(
                    [&] {
                        if (!engineCurrent)
                            pair->engineWindow->makeCurrent();
                        engineCurrent = true;
                        field.drawFrame(*pair->engine, engineFrame++);
                        pair->endEngineFrame();
                    },
                    [&] {
                        engineCurrent = false;
                        pair->sdl->drawFrame(sdlFrame++, side, call);
                    },
                    kFrameTurns);
                const char* name = call == bench::SdlQuads::Call::CopyEx ? "sdl_copy_ex" : "sdl_geometry";
                bench::addVerdict("sprites/engine_sdl_window over " + std::string(name) + ", " +
                                      std::to_string(int(side)) + " px",
                                  ratios, kSdlBudget, kFrameTurns.clock);
            }
}

BENCHMARK(anchorsDrawTheEnginePicture)->Name("sprites/anchors_draw_the_engine_picture")->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(engineSprites)->Name("sprites/engine")->Arg(4)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(rawGles2)->Name("sprites/raw_gles2")->Arg(4)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(engineInSdlWindow)->Name("sprites/engine_sdl_window")->Arg(4)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(sdlRenderer, copy_ex, bench::SdlQuads::Call::CopyEx)
    ->Name("sprites/sdl_copy_ex")->Arg(4)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(sdlRenderer, geometry, bench::SdlQuads::Call::Geometry)
    ->Name("sprites/sdl_geometry")->Arg(4)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(spritesInTurns)->Name("sprites/engine_and_raw_gles2_in_turns")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(sdlInTurns)->Name("sprites/engine_and_sdl_in_turns")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
