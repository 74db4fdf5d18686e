// PlayerSight: what a player sees of a figure on the battlefield, for players outside the game
// (the hosts' bot). It exposes nothing a player could not see: the screen rectangles of the zones
// of the figure's current animation frame, as drawn, and no counter of the game.
#pragma once

#include "engine/core/Geometry.h"

#include <vector>

namespace engine {
class Node;
}

// The zones of the animated figure node's current frame in design points on screen (zone 0 the
// head, then the body zones); empty when node is no animated figure.
std::vector<engine::Rect> figureZonesOnScreen(const engine::Node& node);
