// Counts the allocations of this process through operator new, for `--bench`.
#pragma once

#include <cstdint>

namespace hosts {

uint64_t allocationsSoFar();

} // namespace hosts
