// Sections still to come: the enemy sprites.
#include "Pack.h"
namespace respack {
void addSprites(Table&) {}
bool writeSprite(const Entry&, const std::string&, Written&) { return false; }
}
