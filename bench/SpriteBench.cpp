// Sprite drawing: the quad field through the engine's sprites and GL renderer, against the anchor
// program drawing the same quads with plain GLES2 into the same kind of framebuffer.
#include "QuadField.h"
#include "Ratios.h"
#include "RawQuads.h"

#include "engine/core/Ref.h"
#include "engine/core/ReleasePool.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "hosts/headless/OffscreenContext.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// One offscreen context for the whole run; both programs draw into its framebuffer.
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

void engineSprites(benchmark::State& state)
{
    hosts::OffscreenRenderer* gl = renderer();
    if (!gl) {
        state.SkipWithError("no GL context");
        return;
    }
    gl->offscreen().makeCurrent();
    const float side = static_cast<float>(state.range(0));
    engine::Ref<engine::Texture> texture = engine::Texture::create(bench::spotPicture());
    engine::Ref<engine::Node> root = engine::Node::create();
    std::vector<engine::Sprite*> sprites;
    for (int i = 0; i < bench::kQuads; ++i) {
        engine::Sprite* s = engine::Sprite::createWithTexture(texture.get());
        s->setScale(side / bench::kTextureSize);
        root->addChild(s);
        sprites.push_back(s);
    }
    engine::ReleasePool::shared().drain();
    long frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < bench::kQuads; ++i) {
            const bench::QuadPlace p = bench::placeOf(i, frame);
            sprites[std::size_t(i)]->setPosition(p.x, p.y);
            sprites[std::size_t(i)]->setRotation(p.degrees);
        }
        gl->beginFrame(800, 480);
        root->visit(*gl, 255);
        gl->endFrame();
        glFinish();
        ++frame;
    }
    state.counters["draw_calls"] = static_cast<double>(gl->drawCalls());
}

void rawGles2(benchmark::State& state)
{
    hosts::OffscreenRenderer* gl = renderer();
    if (!gl) {
        state.SkipWithError("no GL context");
        return;
    }
    gl->offscreen().makeCurrent();
    bench::RawQuads raw(bench::spotPicture());
    long frame = 0;
    for (auto _ : state) {
        raw.drawFrame(frame++, static_cast<float>(state.range(0)));
        glFinish();
    }
}

BENCHMARK(engineSprites)->Name("sprites/engine")->Arg(4)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(rawGles2)->Name("sprites/raw_gles2")->Arg(4)->Arg(64)->Unit(benchmark::kMicrosecond);

const bool kPairs = bench::addRatio("sprites/engine/4", "sprites/raw_gles2/4", 1.15) &&
                    bench::addRatio("sprites/engine/64", "sprites/raw_gles2/64", 1.15);

} // namespace
