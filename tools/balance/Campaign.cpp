/*
 * Plays a campaign as a chain of playLevel runs on one save folder, so that what a run leaves
 * there is what the next starts from.
 */
#include "balance/Campaign.h"

#include <filesystem>

namespace balance {

std::vector<Attempt> playCampaign(const CampaignSetup& c)
{
    std::filesystem::remove_all(c.saveDir);
    std::filesystem::create_directories(c.saveDir);
    std::vector<Attempt> attempts;
    RunSetup run;
    run.sniper = c.sniper;
    run.res = c.res;
    run.dataDir = c.saveDir;
    run.skill = c.skill;
    run.difficulty = c.difficulty;
    for (int level = 1; level <= c.levels; ++level) {
        bool won = false;
        for (int tried = 0; tried < c.tries && !won; ++tried) {
            run.level = level;
            // Seed 2, level 3, second try gives 2031; seeds stay distinct up to ten tries and 99
            // levels.
            run.seed = c.seed * 1000 + level * 10 + tried;
            attempts.push_back({level, playLevel(run)});
            won = attempts.back().run.won;
        }
        if (!won)
            break;
    }
    return attempts;
}

} // namespace balance
