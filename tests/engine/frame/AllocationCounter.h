// Counts heap allocations through operator new between start and stop, for frame-budget tests.
#pragma once

void startCountingAllocations();
long stopCountingAllocations();   // allocations since start
