// NumberLabel: integers shown as bitmap-font labels, found again by their tag.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class BitmapLabel;
class Node;
}

// Label tags that the screens change after creating them.
constexpr int kTagLevelSeconds = 20;
constexpr int kTagLevelKills = 21;
constexpr int kTagLevelKillTotal = 22;   // "/ 14" beside the kills
constexpr int kTagBriefingEnemies = 30;
constexpr int kTagBriefingSeconds = 31;
constexpr int kTagPrepRounds = 55;
constexpr int kTagLevelRounds = 65;
constexpr int kTagLevelKits = 66;
constexpr int kTagRepairPrice0 = 80;
constexpr int kTagRepairPrice1 = 81;
constexpr int kTagTigerGold = 106;
constexpr int kTagPrepGold = 108;

constexpr int kNumberLabelZ = 10;
extern const char* const kNumberFont;        // "arial-unicode-26.fnt"
extern const char* const kLargeNumberFont;   // "futura-48.fnt"

// Adds a label of value to layer at z 10 under tag, anchored at its top-left corner.
engine::BitmapLabel* drawNum(engine::Node* layer, int value, float scale, const engine::Point& position, int tag);
// The same in the large font.
engine::BitmapLabel* drawNumS(engine::Node* layer, int value, float scale, const engine::Point& position, int tag);
// Shows value on the label of layer under tag; nothing when there is no such label.
void setNumTag(engine::Node* layer, int value, int tag);
