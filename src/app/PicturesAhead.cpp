#include "app/PicturesAhead.h"

#include "app/LanguageVariant.h"

#include "engine/render/FrameCache.h"

namespace {

struct Atlas {
    const char* name;
    bool localized;   // loaded in its language variant
};

// A screen's atlas, and the atlases of the screens its buttons open. Atlases stay in the frame
// cache once loaded, so a road back needs no entry.
struct Road {
    Atlas from;
    std::vector<Atlas> to;
};

const Road kRoads[] = {
    // The main menu: the mission preparation and the prize wheel.
    {{"menu_button.plist", true}, {{"Level_bt.plist", true}, {"choujiang/coujiang.plist", true}}},
    // The preparation: both shops and the level map.
    {{"Level_bt.plist", true}, {{"shopList.plist", true}, {"LevelLayer/levellayer.plist", true}}},
    // The map: the briefing.
    {{"LevelLayer/levellayer.plist", true}, {{"Load_t.plist", true}}},
    // The briefing: the level's HUD and scope.
    {{"Load_t.plist", true}, {{"game_ui.plist", true}, {"cam_0.plist", false}}},
};

std::string nameOf(const Atlas& atlas)
{
    return atlas.localized ? localizedName(atlas.name) : atlas.name;
}

} // namespace

PicturesAhead::~PicturesAhead()
{
    stop();
}

void PicturesAhead::start()
{
    engine::FrameCache::shared().setAtlasListener([this](const std::string& name) { atlasAdded(name); });
}

void PicturesAhead::stop()
{
    engine::FrameCache::shared().setAtlasListener({});
    held_.clear();
}

void PicturesAhead::atlasAdded(const std::string& name)
{
    for (const Road& road : kRoads) {
        if (nameOf(road.from) != name)
            continue;
        std::vector<engine::Ref<engine::Texture>> next;
        for (const Atlas& atlas : road.to)
            if (engine::Texture* picture = engine::FrameCache::shared().atlasPicture(nameOf(atlas)))
                next.emplace_back(picture);
        held_ = std::move(next);
        return;
    }
}
