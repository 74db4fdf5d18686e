// BattleSight: what a player sees of the level in play, for players outside the game (the hosts'
// bot). It is read from the running scene by the screens' own types, so a renamed screen fails to
// compile here instead of going unseen, and it holds nothing a player could not see: where the
// panorama lies on screen and at what zoom, whether the scope is up, the scope's two buttons, the
// soldiers' figures with the screen rectangles of their zones as drawn, and which result screen
// shows. No counter of the game is in it.
#pragma once

#include "engine/core/Geometry.h"

#include <vector>

namespace engine {
class Node;
}

struct BattleSight {
    enum class Result { None, Won, Lost };

    // The sight of the scene (any scene: off a level everything is empty).
    static BattleSight of(engine::Node* scene);

    // The zones of an animated figure's current frame in design points on screen (zone 0 the head,
    // then the body zones); empty when node is no animated figure.
    static std::vector<engine::Rect> zonesOnScreen(const engine::Node& node);

    engine::Node* view = nullptr;           // the panorama's layer while the level runs: its place and scale on screen
    bool scoped = false;                    // the scope view is up
    engine::Node* breathButton = nullptr;   // the scope's buttons, while the scope has them
    engine::Node* fireButton = nullptr;
    std::vector<engine::Node*> figures;     // the soldiers' figures on the field, in the order they came on
    Result result = Result::None;           // the result screen on show
};
