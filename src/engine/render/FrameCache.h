// FrameCache: named sprite frames from atlases (XML property lists; layout in docs/atlas.md).
// A frame name already in the cache keeps its first definition.
#pragma once

#include "engine/core/RefMap.h"
#include "engine/render/SpriteFrame.h"

#include <string>

namespace engine {

class FrameCache {
public:
    static FrameCache& shared();

    // Loads an atlas by resource name; its image path is relative to the atlas's own folder.
    // False (a recorded miss, nothing added) when the atlas or its image is missing or damaged.
    bool addAtlas(const std::string& name);
    void add(const std::string& frameName, SpriteFrame* frame);   // first definition wins
    SpriteFrame* find(const std::string& frameName) const;       // null when absent
    void clear();
    std::size_t size() const { return frames_.size(); }

private:
    RefMap<SpriteFrame> frames_;
};

} // namespace engine
