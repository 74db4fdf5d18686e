// SpawnPoints: where enemies come on, 15 points for each panorama.
//
// A point holds the enemy's type code (see Enemy.h), its place in panorama coordinates measured
// from the top-left corner (x right, y down) and its scale in percent.
#pragma once

#include <array>

constexpr int kSpawnPointCount = 15;
constexpr int kPanoramaCount = 16;

struct SpawnPoint {
    int type;
    int x;
    int y;
    int scalePercent;
};

using SpawnSet = std::array<SpawnPoint, kSpawnPointCount>;

// Indexed by the panorama (background) number of the level table.
extern const std::array<SpawnSet, kPanoramaCount> kSpawnPoints;
