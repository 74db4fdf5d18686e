/*
 * Runs the bot as a child process through the shell, turns its printed text into LevelRun records
 * and takes the gold from the save it leaves. The output is read before the gold, because
 * readOutput replaces the whole record and would set gold back to -1.
 */
#include "balance/LevelRun.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

namespace balance {

namespace {

// Inside single quotes the shell leaves everything but the quote itself alone, so a quote closes
// the string, stands escaped and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

std::vector<LevelRun> LevelRun::readAll(const std::string& out)
{
    static const std::regex summary("level [0-9]+ difficulty [0-9?]+ frames ([0-9]+) kills ([0-9]+) shots ([0-9]+) "
                                    "head-shots [0-9]+ result (won|lost)");
    static const std::regex seen("  seen head-kills ([0-9]+) body-kills ([0-9]+) misses ([0-9]+) kits ([0-9]+) "
                                 "revives ([0-9]+) health ([0-9.-]+) clock ([0-9]+) breath-outs [0-9]+ gave-up (yes|no)");
    std::vector<LevelRun> all;
    bool open = false;   // the last result has its summary and waits for its second line
    std::istringstream in(out);
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        // Both patterns must match the whole line. A new summary while one is still open leaves
        // the earlier result in the list as unfinished.
        if (std::regex_match(line, m, summary)) {
            LevelRun r;
            r.frames = std::stol(m[1]);
            r.kills = std::stol(m[2]);
            r.shots = std::stol(m[3]);
            r.won = m[4] == "won";
            all.push_back(r);
            open = true;
        } else if (open && std::regex_match(line, m, seen)) {
            LevelRun& r = all.back();
            r.headKills = std::stol(m[1]);
            r.bodyKills = std::stol(m[2]);
            r.misses = std::stol(m[3]);
            r.kits = std::stol(m[4]);
            r.revives = std::stol(m[5]);
            r.health = std::stof(m[6]);
            r.clock = std::stol(m[7]);
            r.gaveUp = m[8] == "yes";
            r.finished = true;
            // A further line of this kind without a new summary is ignored.
            open = false;
        }
    }
    for (LevelRun& r : all)
        r.won = r.won && r.finished;   // half a result is no win
    return all;
}

bool LevelRun::readOutput(const std::string& out)
{
    // The last result counts; with none, every field goes back to its default.
    const std::vector<LevelRun> all = readAll(out);
    *this = all.empty() ? LevelRun {} : all.back();
    return finished;
}

bool LevelRun::readGold(const std::string& save)
{
    // The space after GameMoney keeps GameMoneyBox from matching. Without a match gold keeps its
    // value.
    std::smatch m;
    if (!std::regex_search(save, m, std::regex("(^|\\n)int GameMoney ([0-9]+)")))
        return false;
    gold = std::stol(m[2]);
    return true;
}

LevelRun playLevel(const RunSetup& s)
{
    const std::string command = quoted(s.sniper) + " --headless --no-gl --res " + quoted(s.res) + " --data-dir " +
                                quoted(s.dataDir) + " --seed " + std::to_string(s.seed) +
                                " --date 2026-12-24 --lang en --level " + std::to_string(s.level) + " --difficulty " +
                                std::to_string(s.difficulty) + " --autoplay-skill " + quoted(s.skill) +
                                " --autoplay-levels 1 --frames " + std::to_string(s.frameLimit) + " 2>/dev/null";
    LevelRun run;
    std::string out;
    // If the pipe cannot be opened, out stays empty and the run counts as unfinished.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer {};
        for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
            out.append(buffer.data(), n);
        // Waits for the child to end, so the save is opened only after that.
        pclose(pipe);
    }
    run.readOutput(out);
    // A save that cannot be opened gives empty text, and gold stays -1.
    std::ifstream save(s.dataDir + "/settings.txt");
    std::stringstream text;
    text << save.rdbuf();
    run.readGold(text.str());
    return run;
}

} // namespace balance
