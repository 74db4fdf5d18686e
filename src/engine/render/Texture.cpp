#include "engine/render/Texture.h"

#include <utility>

namespace engine {

Texture* Texture::create(Image image, std::string path)
{
    return makeAutoreleased<Texture>(std::move(image), std::move(path));
}

Texture::Texture(Image image, std::string path) : path_(std::move(path))
{
    replacePixels(std::move(image));
    version = 1;
}

void Texture::replacePixels(Image image)
{
    premultiplyAlpha(image);
    image_ = std::move(image);
    ++version;
}

} // namespace engine
