// Campaign: one profile plays the levels in order on one difficulty from a first-run save, as a
// person's campaign goes: a won level leads to the next, a lost one is tried again, and after
// three lost tries of one level the campaign stops there.
#pragma once

#include "balance/LevelRun.h"

#include <string>
#include <vector>

namespace balance {

struct CampaignSetup {
    std::string sniper, res;
    std::string saveDir;     // emptied first
    std::string skill;
    int difficulty = 0;
    long seed = 0;
    int levels = 16;
    int tries = 3;           // lost tries of one level before the campaign stops
};

struct Attempt {
    int level = 0;
    LevelRun run;
};

std::vector<Attempt> playCampaign(const CampaignSetup& setup);

} // namespace balance
