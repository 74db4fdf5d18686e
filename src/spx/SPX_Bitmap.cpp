#include "spx/SPX_Bitmap.h"

#include "engine/render/TextureCache.h"

engine::Texture* SPX_CreateTexture(const char* imageFile)
{
    // The engine's cache samples every texture linearly already.
    return imageFile ? engine::TextureCache::shared().get(imageFile) : nullptr;
}

void SPX_DeleteTexture(engine::Texture* texture)
{
    if (texture)
        engine::TextureCache::shared().remove(texture);
}
