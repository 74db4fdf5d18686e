// TextureCache: textures by resource name (PNG and JPEG). A picture is sized and checked from its
// file's header when it is loaded and decoded when its pixels are first needed, or at once on
// decoding threads when decodeAhead is on.
#pragma once

#include "engine/core/RefMap.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

class Files;

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    static TextureCache& shared();

    // The texture of a resource; null when the file is missing or its header is damaged (a
    // recorded miss). Damage that only decoding finds makes it a miss later (see Texture).
    Texture* get(const std::string& name);
    void remove(const std::string& name);
    void remove(Texture* texture);
    std::size_t removeUnused();   // drops textures nobody else holds
    void clear();
    std::size_t size() const { return textures_.size(); }
    template <class Fn>
    void forEach(Fn fn) const { for (const auto& entry : textures_) fn(*entry.second); }

    // With threads > 0, every picture loaded from now on is decoded at once on one of that many
    // threads, so that its pixels are ready when a renderer needs them; 0 stops that. Hosts whose
    // renderer draws turn it on; without it a renderer that draws nothing decodes nothing.
    void decodeAhead(unsigned threads);

private:
    class DecodeThreads;

    RefMap<Texture> textures_;   // keyed by resource name
    std::unique_ptr<DecodeThreads> ahead_;
};

} // namespace engine
