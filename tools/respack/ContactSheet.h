// ContactSheet: one overview picture of every picture in the pack, each with its name.
#pragma once

#include "ImageFile.h"

#include <string>
#include <utility>
#include <vector>

namespace respack {

Picture contactSheet(const std::vector<std::pair<std::string, const Picture*>>& pictures);

} // namespace respack
