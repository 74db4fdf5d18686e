// The field of quads both the engine and the anchor programs draw: n rotated, alpha-blended
// squares of one texture, each turning a little every frame.
#pragma once

#include "engine/render/Image.h"

#include <cmath>
#include <cstdint>

namespace bench {

constexpr int kQuads = 2000;
constexpr int kTextureSize = 64;

struct QuadPlace {
    float x, y, degrees;
};

// Where quad i stands in frame f: spread over the 800 × 480 design area, turning 1° a frame.
inline QuadPlace placeOf(int i, long frame)
{
    const uint32_t h = static_cast<uint32_t>(i) * 2654435761u;
    return {static_cast<float>(h % 800u), static_cast<float>((h / 800u) % 480u),
            static_cast<float>((i * 37 + frame) % 360)};
}

// A round spot with soft edges, so that blending has work to do.
inline engine::Image spotPicture()
{
    engine::Image image;
    image.width = image.height = kTextureSize;
    image.rgba.resize(std::size_t(kTextureSize) * kTextureSize * 4);
    for (int y = 0; y < kTextureSize; ++y)
        for (int x = 0; x < kTextureSize; ++x) {
            const float dx = (x + 0.5f) / kTextureSize - 0.5f, dy = (y + 0.5f) / kTextureSize - 0.5f;
            const float a = std::fmax(0.0f, 1 - 2 * std::sqrt(dx * dx + dy * dy));
            uint8_t* p = &image.rgba[(std::size_t(y) * kTextureSize + x) * 4];
            p[0] = static_cast<uint8_t>(255 * x / kTextureSize);
            p[1] = 200;
            p[2] = static_cast<uint8_t>(255 * y / kTextureSize);
            p[3] = static_cast<uint8_t>(255 * a);
        }
    return image;
}

} // namespace bench
