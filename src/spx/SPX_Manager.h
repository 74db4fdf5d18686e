// SPX_Manager: the process-wide cache of loaded sprite files, keyed by full path, and the factory
// of sprites on them. Each file is parsed once, with its textures, until its entry is released.
#pragma once

#include "spx/SPX_Data.h"
#include "spx/SPX_Sprite.h"

#include "engine/core/Object.h"
#include "engine/core/RefMap.h"

#include <string>

class SPX_Manager : public engine::Object {
public:
    static SPX_Manager* sharedSpriteManager();       // made on first use
    static void purgeSharedSpriteManager();          // drops the instance and its cache

    // The cached data of a sprite file, loaded on first use; null when it cannot be loaded (not
    // cached, so a later call tries again). The image name defaults to the file name cut at its
    // first ".sprite", with ".png".
    SPX_Data* addSpriteData(const char* spriteFile);
    SPX_Data* addSpriteData(const char* spriteFile, const char* imageName);

    // A new sprite on the cached data, handed to the release pool; null when the data cannot be
    // loaded or has no first step to show.
    SPX_Sprite* CreateSprite(const char* spriteFile);
    SPX_Sprite* CreateSprite(const char* spriteFile, const char* imageName);
    static SPX_Sprite* AddcreateSprite(const char* spriteFile);
    static SPX_Sprite* AddcreateSprite(const char* spriteFile, const char* imageName);

    void ReleaseSprite(const char* spriteFile);      // drops the entry of the file, if any
    void DeleteAll();                                // drops every entry
    std::size_t GetCachedCount() const { return cache_.size(); }

    static std::string ImageNameFor(const char* spriteFile);   // "a/b.sprite" gives "a/b.png"

private:
    SPX_Manager() = default;
    static std::string KeyFor(const char* spriteFile);

    engine::RefMap<SPX_Data> cache_;   // full path → data
};
