// Report: the campaigns' figures per profile, difficulty and level, written as docs/balance.md
// with its two charts beside it.
#pragma once

#include "balance/Campaign.h"

#include <map>
#include <string>
#include <vector>

namespace balance {

struct Cell {   // one profile, difficulty and level, over every try of every campaign
    int tries = 0, wins = 0;
    double clockShare = 0;    // sum over tries of frames / clock
    double health = 0;        // sum over won tries
    long shots = 0, kills = 0, headKills = 0, bodyKills = 0, kits = 0, revives = 0;
    double gold = 0;          // sum over campaigns of the gold after their last try of the level
    int campaigns = 0;        // campaigns that played the level
};

class Report {
public:
    Report(std::vector<std::string> skills, int levels, int seeds);
    void add(const std::string& skill, int difficulty, const std::vector<Attempt>& campaign);
    // Writes the markdown file and its charts (in a folder named after it, beside it).
    bool write(const std::string& path, std::string& error) const;

private:
    const Cell& cell(const std::string& skill, int difficulty, int level) const;
    std::string summary() const;
    std::string table(const std::string& skill, int difficulty) const;
    bool charts(const std::string& folder, std::string& error) const;

    std::vector<std::string> skills_;
    int levels_, seeds_;
    std::map<std::string, std::vector<std::vector<Cell>>> cells_;      // skill, difficulty, level - 1
    std::map<std::string, std::vector<std::vector<int>>> lastWon_;     // skill, difficulty: per campaign
};

} // namespace balance
