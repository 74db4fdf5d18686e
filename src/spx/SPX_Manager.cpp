/*
 * Keeps parsed sprite data in one shared cache and makes sprites from it. CreateSprite goes
 * through addSpriteData, which looks up the full path and, on a miss, reads the file, loads its
 * images and stores the result before a sprite is built. Calls without an image name derive one
 * from the file name and join the same path.
 */
#include "spx/SPX_Manager.h"

#include "engine/core/Files.h"

namespace {

engine::Ref<SPX_Manager>& SharedInstance()
{
    static engine::Ref<SPX_Manager> instance;
    return instance;
}

} // namespace

SPX_Manager* SPX_Manager::sharedSpriteManager()
{
    engine::Ref<SPX_Manager>& instance = SharedInstance();
    if (!instance) {
        instance = new SPX_Manager;
        instance->release();   // the shared handle keeps the one reference
    }
    return instance.get();
}

void SPX_Manager::purgeSharedSpriteManager()
{
    SharedInstance() = nullptr;
}

std::string SPX_Manager::ImageNameFor(const char* spriteFile)
{
    const std::string name = spriteFile ? spriteFile : "";
    // Without ".sprite", find gives npos and the whole name is kept: "hero" becomes "hero.png".
    return name.substr(0, name.find(".sprite")) + ".png";
}

std::string SPX_Manager::KeyFor(const char* spriteFile)
{
    return engine::Files::shared().fullPath(spriteFile ? spriteFile : "");
}

SPX_Data* SPX_Manager::addSpriteData(const char* spriteFile)
{
    return addSpriteData(spriteFile, ImageNameFor(spriteFile).c_str());
}

// The key holds no image name, so for a cached file a different imageName has no effect until the
// entry is dropped.
SPX_Data* SPX_Manager::addSpriteData(const char* spriteFile, const char* imageName)
{
    const std::string key = KeyFor(spriteFile);
    if (SPX_Data* cached = cache_.find(key))
        return cached;
    engine::Ref<SPX_Data> data = SPX_Data::Create();
    if (data->ReadData(spriteFile) != 0)
        return nullptr;
    // The result is not checked: data is cached and returned even when an image did not load.
    data->LoadBitmap(imageName);
    cache_.set(key, data.get());
    return data.get();
}

SPX_Sprite* SPX_Manager::CreateSprite(const char* spriteFile)
{
    return CreateSprite(spriteFile, ImageNameFor(spriteFile).c_str());
}

SPX_Sprite* SPX_Manager::CreateSprite(const char* spriteFile, const char* imageName)
{
    SPX_Data* data = addSpriteData(spriteFile, imageName);
    return data ? SPX_Sprite::create(data) : nullptr;
}

SPX_Sprite* SPX_Manager::AddcreateSprite(const char* spriteFile)
{
    return sharedSpriteManager()->CreateSprite(spriteFile);
}

SPX_Sprite* SPX_Manager::AddcreateSprite(const char* spriteFile, const char* imageName)
{
    return sharedSpriteManager()->CreateSprite(spriteFile, imageName);
}

void SPX_Manager::ReleaseSprite(const char* spriteFile)
{
    cache_.remove(KeyFor(spriteFile));
}

void SPX_Manager::DeleteAll()
{
    cache_.clear();
}
