#include "engine/render/TextureCache.h"

#include "engine/core/Files.h"

#include <vector>

namespace engine {

TextureCache& TextureCache::shared()
{
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::get(const std::string& name)
{
    if (Texture* texture = textures_.find(name))
        return texture;
    Files& files = Files::shared();
    std::string path;
    std::vector<uint8_t> bytes;
    Image image;
    if (!files.locate(name, path) || !Files::readFile(path, bytes) ||
        !decodeImage(bytes.data(), bytes.size(), image)) {
        files.markMissing(name);
        return nullptr;
    }
    Texture* texture = Texture::create(std::move(image), path);
    textures_.set(name, texture);
    return texture;
}

void TextureCache::remove(const std::string& name)
{
    textures_.remove(name);
}

void TextureCache::remove(Texture* texture)
{
    for (const auto& entry : textures_) {
        if (entry.second.get() == texture) {
            textures_.remove(std::string(entry.first));
            return;
        }
    }
}

std::size_t TextureCache::removeUnused()
{
    return textures_.removeUnused();
}

void TextureCache::clear()
{
    textures_.clear();
}

} // namespace engine
