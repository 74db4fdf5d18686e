// SceneReader: what a player can see of the running scene, read from the engine's node tree:
// which pictures are on screen and where and the numbers the labels show (the level in play is
// read through BattleSight).
// Only visible nodes count, as on a screen.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace hosts {

class SceneReader {
public:
    explicit SceneReader(engine::Node* root) : root_(root) {}

    // The frontmost visible sprite that shows the whole atlas frame or image file name, or null.
    engine::Node* showing(const std::string& name) const;
    bool shows(const std::string& name) const { return showing(name) != nullptr; }
    // Every visible sprite showing name, back to front.
    std::vector<engine::Node*> allShowing(const std::string& name) const;
    // How much of an atlas frame's width a visible sprite shows from its left edge, as a bar does
    // (the frontmost such sprite); false when no sprite shows that frame, whole or in part.
    bool shownShare(const std::string& name, float& share) const;
    // The whole number a label with that tag shows (the first such label in drawing order).
    bool labelNumber(int tag, long& out) const;

    // The node and every ancestor are visible.
    static bool visibleOnScreen(const engine::Node* node);
    // The centre of the node's content box on screen.
    static engine::Point centreOf(const engine::Node* node);

private:
    engine::Node* root_;
};

} // namespace hosts
