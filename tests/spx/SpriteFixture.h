// SpriteFixture: a parsed sprite whose bitmaps all show one in-memory 64 × 32 texture, and a
// null renderer to draw it on.
#pragma once

#include "SpxFile.h"

#include "spx/SPX_Data.h"
#include "spx/SPX_Sprite.h"

#include "engine/core/ReleasePool.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

namespace spx_test {

inline engine::Ref<engine::Texture> MakeTexture(int w, int h)
{
    engine::Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(static_cast<std::size_t>(w * h * 4), 255);
    return engine::Ref<engine::Texture>(engine::Texture::create(image));
}

class SpriteFixture : public ::testing::Test {
protected:
    void TearDown() override { engine::ReleasePool::shared().drain(); }

    // Parses the file, gives every bitmap the texture and makes a sprite on it.
    engine::Ref<SPX_Sprite> Make(const File& file)
    {
        data = SPX_Data::Create();
        const auto bytes = file.bytes();
        EXPECT_EQ(data->ParseData(bytes.data.data(), static_cast<int>(bytes.data.size())), 0);
        for (SPX_Bitmap& bitmap : data->bitmaps)
            bitmap.texture = texture;
        return engine::Ref<SPX_Sprite>(SPX_Sprite::create(data.get()));
    }

    const std::vector<engine::NullRenderer::Triangle>& Draw(SPX_Sprite& sprite)
    {
        renderer.beginFrame(800, 480);
        sprite.draw(renderer);
        renderer.endFrame();
        return renderer.recorded();
    }

    engine::Ref<engine::Texture> texture = MakeTexture(64, 32);
    engine::Ref<SPX_Data> data;
    engine::NullRenderer renderer;
};

} // namespace spx_test
