// FrameCache: named sprite frames from atlases (XML property lists; layout in docs/atlas.md).
// A frame name already in the cache keeps its first definition.
#pragma once

#include "engine/core/RefMap.h"
#include "engine/render/SpriteFrame.h"

#include <functional>
#include <string>

namespace engine {

class FrameCache {
public:
    static FrameCache& shared();

    // Loads an atlas by resource name; its image path is relative to the atlas's own folder.
    // False (a recorded miss, nothing added) when the atlas or its image is missing or damaged.
    bool addAtlas(const std::string& name);
    // The picture of an atlas, loaded into the texture cache (decoded ahead where that is on)
    // without adding its frames; null when the atlas or its picture cannot be read.
    Texture* atlasPicture(const std::string& name) const;
    // Called with the name of every atlas addAtlas loads; empty for none.
    void setAtlasListener(std::function<void(const std::string&)> listener) { listener_ = std::move(listener); }
    void add(const std::string& frameName, SpriteFrame* frame);   // first definition wins
    SpriteFrame* find(const std::string& frameName) const;       // null when absent
    void clear();
    std::size_t size() const { return frames_.size(); }

private:
    RefMap<SpriteFrame> frames_;
    std::function<void(const std::string&)> listener_;
};

} // namespace engine
