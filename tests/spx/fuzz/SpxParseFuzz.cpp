// Feeds arbitrary bytes to the .sprite parser. Any crash, sanitizer report, leak or runaway
// allocation is a finding. What parses is then played and drawn, step by step, so that every index
// the parser lets through is one drawing and playback can follow.
#include "spx/SPX_Data.h"
#include "spx/SPX_Sprite.h"

#include "engine/core/ReleasePool.h"
#include "engine/render/Renderer.h"

#include <climits>
#include <cstddef>
#include <cstdint>

namespace {

// Drawing is the slow part; a few hundred frames reach every kind of element a file can hold.
constexpr int kMaxDraws = 256;

engine::Texture* Picture()
{
    static engine::Ref<engine::Texture> texture = [] {
        engine::Image image;
        image.width = 2;
        image.height = 2;
        image.rgba.assign(16, 255);
        engine::Ref<engine::Texture> t(engine::Texture::create(image));
        return t;
    }();
    return texture.get();
}

void PlayAndDraw(SPX_Data& data)
{
    for (SPX_Bitmap& bitmap : data.bitmaps)
        bitmap.texture = Picture();
    engine::Ref<SPX_Sprite> sprite(SPX_Sprite::create(&data));
    if (!sprite)
        return;
    engine::NullRenderer renderer;
    int drawsLeft = kMaxDraws;
    for (int a = 0; a < sprite->GetActionCount(); ++a) {
        sprite->SetAction(a, true);
        sprite->SetTransform(a % 8);
        for (int s = 0; s <= sprite->GetSequenceCount(); ++s) {
            if (drawsLeft-- > 0) {
                renderer.beginFrame(800, 480);
                sprite->draw(renderer);
                renderer.endFrame();
            }
            for (int c = -1; c <= sprite->GetFrameCollideCount(); ++c)
                sprite->GetFrameCollideFromIndex(c);
            sprite->NextFrame();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    if (size > static_cast<size_t>(INT_MAX))
        return 0;
    {
        engine::Ref<SPX_Data> data = SPX_Data::Create();
        if (data->ParseData(bytes, static_cast<int>(size)) == 0)
            PlayAndDraw(*data);
    }
    engine::ReleasePool::shared().drain();
    return 0;
}
