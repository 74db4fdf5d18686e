// TextureCache: textures by resource name, decoded once (PNG and JPEG).
#pragma once

#include "engine/core/RefMap.h"
#include "engine/render/Texture.h"

#include <string>

namespace engine {

class Files;

class TextureCache {
public:
    static TextureCache& shared();

    // The texture of a resource; null when the file is missing or damaged (a recorded miss).
    Texture* get(const std::string& name);
    void remove(const std::string& name);
    void remove(Texture* texture);
    std::size_t removeUnused();   // drops textures nobody else holds
    void clear();
    std::size_t size() const { return textures_.size(); }
    template <class Fn>
    void forEach(Fn fn) const { for (const auto& entry : textures_) fn(*entry.second); }

private:
    RefMap<Texture> textures_;   // keyed by resource name
};

} // namespace engine
