// LevelRun: one level played by the bot in its own headless process on the null renderer, and
// what its output and save file told: the summary line, the line of what the screen showed, and
// the gold left in the save.
#pragma once

#include <string>
#include <vector>

namespace balance {

struct LevelRun {
    bool finished = false;   // a result came (not the frame limit)
    bool won = false;
    long frames = 0;
    long kills = 0;
    long shots = 0;
    long headKills = 0;
    long bodyKills = 0;
    long misses = 0;
    long kits = 0;
    long revives = 0;
    float health = 0;        // share of the bar at the end
    long clock = 0;          // seconds on the clock at the start
    bool gaveUp = false;
    long gold = -1;          // in the save afterwards; -1: unread

    // Reads the bot's two lines of a level result (the last in out); false when they are not there.
    bool readOutput(const std::string& out);
    // Every level result in the bot's output, in order.
    static std::vector<LevelRun> readAll(const std::string& out);
    // Reads "int GameMoney N" from a save file's text.
    bool readGold(const std::string& save);
};

struct RunSetup {
    std::string sniper;      // the program
    std::string res;         // the resource pack
    std::string dataDir;     // the campaign's save folder
    std::string skill;
    int level = 1;
    int difficulty = 0;
    long seed = 0;
    long frameLimit = 400000;
};

// Plays the level; the run's figures (finished is false when the program failed or hit the limit).
LevelRun playLevel(const RunSetup& setup);

} // namespace balance
