/*
 * Builds batch nodes that hold a reference to one texture, looked up by name in the shared cache
 * or passed in.
 */
#include "engine/scene/ImageBatch.h"

#include "engine/render/TextureCache.h"

namespace engine {

ImageBatch* ImageBatch::create(const std::string& file)
{
    return makeAutoreleased<ImageBatch>(TextureCache::shared().get(file));
}

ImageBatch* ImageBatch::createWithTexture(Texture* texture)
{
    return makeAutoreleased<ImageBatch>(texture);
}

ImageBatch::ImageBatch(Texture* texture) : texture_(texture) {}

} // namespace engine
