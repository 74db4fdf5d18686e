// SPX_Frame: one picture of a sprite, built from placed elements, with its collide rectangles.
#pragma once

#include "spx/SPX_Element.h"

#include "engine/core/Geometry.h"

#include <memory>
#include <vector>

class SPX_Frame {
public:
    // Draws every element in file order, later ones over earlier ones.
    void Render(SPX_Sprite* sprite, engine::Renderer& renderer, float x, float y) const;
    int GetCollideCount() const { return static_cast<int>(collides.size()); }

    int value = 0;                                        // from the file, not read
    engine::Rect bounds;                                  // (x1, y1, width, height) in file units
    std::vector<std::unique_ptr<SPX_Element>> elements;   // owned
    // Origin (left, lower edge in the file's downward y) and size.
    std::vector<engine::Rect> collides;
};
