// The pictures of `spxtool render`: every step of one action, drawn through the engine's GL
// renderer offscreen, cropped to the union of the action's frame bounds.
#pragma once

#include <iosfwd>
#include <string>

class SPX_Data;

struct RenderOptions {
    int action = 0;
    std::string outDir;
    std::string stem;        // file name prefix of the pictures
    bool collide = false;    // outline the collide rectangles
    float scale = 1;
    int transform = 0;       // the sprite's orientation code; 2 shows it mirrored
};

// Writes one PNG per step; false with the reason in error.
bool RenderAction(SPX_Data& data, const RenderOptions& options, std::ostream& log, std::string& error);
