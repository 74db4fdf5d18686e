// Offscreen drawing for tests: a surfaceless GL context with a GL renderer, pixel look-ups and a
// tolerant picture comparison.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "hosts/headless/OffscreenContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>

namespace render_test {

using Rgba = std::array<int, 4>;

// Every channel within this of an expected picture, but for a small share of pixels on edges where
// rasterisers may round differently.
constexpr int kTolerance = 8;
constexpr double kEdgeShare = 0.002;

// A PNG file's pixels; empty when it cannot be read.
inline engine::Image readPng(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Image image;
    engine::decodeImage(bytes.data(), bytes.size(), image);
    return image;
}

// Where the tests leave pictures for a look after a failure: the test's build folder.
inline std::string outputFile(const std::string& name)
{
    return std::string(TEST_OUTPUT_DIR) + "/" + name;
}

// Keeps a copy of a shot under a name in the output folder, or at an absolute path.
inline void keep(const std::string& shot, const std::string& name)
{
    std::error_code ignored;
    const std::string to = !name.empty() && name[0] == '/' ? name : outputFile(name);
    std::filesystem::copy_file(shot, to, std::filesystem::copy_options::overwrite_existing, ignored);
}

// A straight-alpha picture, rows top to bottom, filled by a function of the pixel.
inline engine::Image paint(int w, int h, const std::function<engine::Color4B(int x, int y)>& at)
{
    engine::Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const engine::Color4B c = at(x, y);
            uint8_t* p = &image.rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    return image;
}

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

// Pixels of expected (800 × 480) that a picture of another size does not show stretched: each
// expected pixel is looked up around its centre scaled to the other size, and as filtering there
// blends edges differently, each channel only has to lie within the range of those neighbours.
// With misses, a mask of them (red) is written to maskFile in the output folder.
inline std::size_t stretchedMisses(const engine::Image& actual, const engine::Image& expected, int tolerance,
                                   const std::string& maskFile)
{
    const float sx = float(actual.width) / float(expected.width);
    const float sy = float(actual.height) / float(expected.height);
    std::size_t beyond = 0;
    engine::Image misses {expected.width, expected.height, std::vector<uint8_t>(expected.rgba.size(), 0)};
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            const Rgba e = pixel(expected, x, y);
            const int cx = int((x + 0.5f) * sx), cy = int((y + 0.5f) * sy);
            Rgba low {255, 255, 255, 255}, high {0, 0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const Rgba a = pixel(actual, std::clamp(cx + dx, 0, actual.width - 1),
                                         std::clamp(cy + dy, 0, actual.height - 1));
                    for (std::size_t c = 0; c < 4; ++c) {
                        low[c] = std::min(low[c], a[c]);
                        high[c] = std::max(high[c], a[c]);
                    }
                }
            bool found = true;
            for (std::size_t c = 0; c < 4; ++c)
                found = found && e[c] >= low[c] - tolerance && e[c] <= high[c] + tolerance;
            uint8_t* m = &misses.rgba[(std::size_t(y) * std::size_t(expected.width) + std::size_t(x)) * 4];
            m[3] = 255;
            if (!found) {
                ++beyond;
                m[0] = 255;
            }
        }
    if (beyond > 0)
        engine::writePng(outputFile(maskFile), misses);
    return beyond;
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
