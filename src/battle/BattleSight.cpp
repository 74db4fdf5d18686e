/*
 * Reads a snapshot of the level straight out of the scene tree, without the Global slots. of()
 * searches the tree by type for the result screens, the battlefield and the fire control, then
 * lists the figures; zonesOnScreen() turns one such figure into screen rectangles. The snapshot
 * holds plain pointers, so it is good only while the scene keeps those nodes.
 */
#include "battle/BattleSight.h"

#include "battle/Enemy.h"
#include "battle/FireLayer.h"
#include "battle/GameOverLayer.h"
#include "battle/GameSuccessLayer.h"
#include "battle/KillingLight.h"
#include "battle/ScreenLayer.h"
#include "spx/SPX_Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

// The first node of type T under node, node itself first, in drawing order (visible or not).
template <typename T>
T* firstOf(engine::Node* node)
{
    if (!node)
        return nullptr;
    if (auto* found = dynamic_cast<T*>(node))
        return found;
    for (const engine::Ref<engine::Node>& child : node->children())
        if (T* found = firstOf<T>(child.get()))
            return found;
    return nullptr;
}

} // namespace

BattleSight BattleSight::of(engine::Node* scene)
{
    BattleSight sight;
    if (firstOf<GameSuccessLayer>(scene))
        sight.result = Result::Won;
    else if (firstOf<GameOverLayer>(scene))
        sight.result = Result::Lost;
    // Without a running battlefield only result is filled in, so a result screen is still reported
    // once the level layers have left.
    ScreenLayer* battlefield = firstOf<ScreenLayer>(scene);
    if (!battlefield || !battlefield->isRunning())
        return sight;
    sight.view = battlefield;
    if (FireLayer* fire = firstOf<FireLayer>(scene)) {
        sight.scoped = fire->isVisible();
        sight.breathButton = firstOf<KillingLight>(fire);
        sight.fireButton = firstOf<KillingLightS>(fire);
    }
    // Hidden enemies are left out. The children of a shown enemy are taken whatever their type;
    // zonesOnScreen() returns an empty list for one that is not animated.
    for (const engine::Ref<engine::Node>& child : battlefield->children())
        if (dynamic_cast<const Enemy*>(child.get()) && child->isVisible())
            for (const engine::Ref<engine::Node>& figure : child->children())
                sight.figures.push_back(figure.get());
    return sight;
}

std::vector<engine::Rect> BattleSight::zonesOnScreen(const engine::Node& node)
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
        // A mirroring ancestor swaps the corners, so they are sorted here: corners at x 120 and 80
        // give origin 80 and width 40.
        zones.emplace_back(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }
    return zones;
}
