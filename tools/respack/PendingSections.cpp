// Sections still to come: the sounds and the enemy sprites.
#include "Pack.h"
namespace respack {
void addSounds(Table&) {}
void addSprites(Table&) {}
bool writeSound(const Entry&, const std::string&, Written&) { return false; }
bool writeSprite(const Entry&, const std::string&, Written&) { return false; }
}
