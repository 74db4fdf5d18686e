/*
 * Turns the collision zones of a sprite's current frame into upright screen rectangles, keeping
 * their index order so that callers can tell the zones apart.
 */
#include "app/PlayerSight.h"

#include "spx/SPX_Sprite.h"

#include <algorithm>
#include <cmath>

std::vector<engine::Rect> figureZonesOnScreen(const engine::Node& node)
{
    std::vector<engine::Rect> zones;
    const auto* figure = dynamic_cast<const SPX_Sprite*>(&node);
    if (figure == nullptr || figure->parent() == nullptr)
        return zones;
    // The zones are measured in the figure's parent space; both corners go through every ancestor.
    const engine::Affine toWorld = figure->parent()->nodeToWorld();
    for (int i = 0; i < figure->GetFrameCollideCount(); ++i) {
        const engine::Rect r = figure->GetFrameCollideFromIndex(i);
        const engine::Point a = toWorld.apply(r.origin);
        const engine::Point b = toWorld.apply({r.maxX(), r.maxY()});
        // A mirroring ancestor can swap the corners, so min and abs restore a positive size:
        // corners at x 300 and 260 give x 260 and width 40.
        zones.emplace_back(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }
    return zones;
}
