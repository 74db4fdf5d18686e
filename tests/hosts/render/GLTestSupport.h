// Offscreen drawing for tests: a surfaceless GL context with a GL renderer, pixel look-ups and a
// tolerant picture comparison.
#pragma once

#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "hosts/headless/OffscreenContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace render_test {

using Rgba = std::array<int, 4>;

inline Rgba pixel(const engine::Image& image, int x, int yFromTop)
{
    const std::size_t i = (std::size_t(yFromTop) * std::size_t(image.width) + std::size_t(x)) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

// The pixel under a design point (origin bottom-left) of a picture of any size.
inline Rgba designPixel(const engine::Image& image, float x, float y)
{
    const int px = std::min(image.width - 1, static_cast<int>(x * image.width / 800.0f));
    const int py = std::min(image.height - 1, static_cast<int>((480.0f - y) * image.height / 480.0f));
    return pixel(image, px, py);
}

inline bool near(const Rgba& a, const Rgba& b, int tolerance = 2)
{
    for (std::size_t i = 0; i < 4; ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

inline std::string show(const Rgba& c)
{
    return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ", " +
           std::to_string(c[3]) + ")";
}

struct Difference {
    int largest = 0;              // the largest channel difference
    std::size_t beyond = 0;       // pixels with a channel beyond the tolerance
};

inline Difference compare(const engine::Image& a, const engine::Image& b, int tolerance)
{
    Difference d;
    if (a.width != b.width || a.height != b.height) {
        d.largest = 256;
        d.beyond = std::size_t(-1);
        return d;
    }
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        d.largest = std::max(d.largest, worst);
        if (worst > tolerance)
            ++d.beyond;
    }
    return d;
}

// A context with a renderer; frames are drawn by a function and read back.
class OffscreenRig {
public:
    OffscreenRig(int width = 800, int height = 480)
    {
        context_ = hosts::OffscreenContext::create(width, height, error_);
        if (context_)
            renderer_ = std::make_unique<engine::GLRenderer>();
    }
    ~OffscreenRig()
    {
        if (context_)
            context_->makeCurrent();
        renderer_.reset();
    }

    bool ok() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }
    engine::GLRenderer& renderer() { return *renderer_; }
    hosts::OffscreenContext& context() { return *context_; }

    engine::Image draw(const std::function<void(engine::Renderer&)>& scene)
    {
        context_->makeCurrent();
        renderer_->beginFrame(context_->width(), context_->height());
        scene(*renderer_);
        renderer_->endFrame();
        engine::Image out;
        renderer_->readPixels(out);
        return out;
    }

private:
    std::string error_;
    std::unique_ptr<hosts::OffscreenContext> context_;
    std::unique_ptr<engine::GLRenderer> renderer_;
};

} // namespace render_test
