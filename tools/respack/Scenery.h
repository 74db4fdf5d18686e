// Scenery: the sixteen level panoramas (1000 × 600), drawn so that every spawn point stands on
// ground or a roof, and the table of spawn points they are drawn from.
#pragma once

#include "ImageFile.h"

#include <array>

namespace respack {

struct SpawnPoint {
    int type;    // enemy type code
    int x;       // panorama pixels from the top-left corner, y down
    int y;
    int scale;   // percent
};

constexpr int kPanoramaWidth = 1000;
constexpr int kPanoramaHeight = 600;
constexpr int kBackgrounds = 16;

const std::array<SpawnPoint, 15>& spawnPoints(int background);
// Level index of each background number (the per-level table read backwards).
int levelOfBackground(int background);
// The panorama of a background number, drawn once and shared.
const Picture& panorama(int background);
// Height of a standing enemy figure at scale 1.0, in panorama points.
constexpr int kFigureHeight = 118;

} // namespace respack
