/*
 * Adds up the attempts of simulated campaigns and turns the sums into a markdown page with two
 * line charts. add folds each campaign into one cell per skill, difficulty and level, and notes
 * the last level won. Cells hold plain sums until the output is made, where each sum is divided by
 * the count that fits it: tries, wins, kills or campaigns. write makes the chart folder, draws the
 * charts and then writes the page from fixed prose, the summary and the tables. The cells have no
 * lock of their own, so calls of add must not overlap, and write belongs after the last of them.
 */
#include "balance/Report.h"

#include "balance/Plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace balance {

namespace {

// Indexed by the difficulty number that add receives, so the order here must stay the order of
// those numbers.
const char* const kDifficulties[] = {"easy", "normal", "hard"};
// Sizes the rows made in the constructor and bounds the loops over kDifficulties, so it has to
// equal that array's length.
constexpr int kDifficultyCount = 3;
// Marks a level without data in the charts. A zero would draw it as a level that was played and
// always lost.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// What the profiles are made of, and where the figures come from.
const char* const kCalibration = R"(## How the profiles are made

The bot sees what a player sees (the pictures on screen, the labels' numbers, where the soldiers'
heads and bodies are drawn) and plays through touches and the tilt only. `perfect` reads the
view's sway exactly and fires only with the crosshair on a head. The three people take these
figures from published work on human reaction and pointing:

| figure | novice | casual | expert | source |
|---|---|---|---|---|
| simple visual reaction, mean (log-normal, sigma 0.2 of the logarithm) | 0.32 s | 0.27 s | 0.22 s | about 0.2-0.25 s for young adults: Welford (1980), *Reaction Times*, Academic Press; Kosinski (2008), *A literature review on reaction time*, Clemson University; right-skewed distributions: Luce (1986), *Response Times*, Oxford |
| search for a soldier on the panorama, mean | 1.6 s | 0.8 s | 0.35 s | chosen: a few fixations of 0.2-0.3 s each over a busy picture |
| pointing time to the soldier, a + b log2(D / W + 1) | a 0.1 s, b 0.20 s/bit | b 0.17 s/bit | b 0.12 s/bit | Fitts (1954), *J. Exp. Psychology* 47; the Shannon form and touch throughputs of about 5-8 bit/s: MacKenzie (1992), *Human-Computer Interaction* 7; Soukoreff and MacKenzie (2004), *Int. J. Human-Computer Studies* 61 |
| scatter of a finger's touch (sd, design points; 1 mm is about 7 points on a phone) | 12 | 9 | 7 | absolute finger precision of about 1.5 mm sd: Bi, Li and Zhai (2013), *FFitts law*, CHI; Holz and Baudisch (2010), CHI |
| delay between what the eye sees and what the hand does on the tilt | 0.23 s | 0.18 s | 0.13 s | the effective delay of a person in manual tracking, 0.1-0.2 s, and the crossover model's gain that keeps such a loop stable with a little overshoot: McRuer and Jex (1967), *IEEE Trans. Human Factors in Electronics* 8 |
| the hand's gain (share of the seen error corrected per frame) over the sway it believes 1 g gives | 0.06 / 35 pt | 0.07 / 50 pt | 0.09 / 65 pt | chosen so that the loop settles on a new gun (48 pt a frame for 1 g) and swings on a worn one (up to 110) |
| largest tilt; the wrist reaches it in 0.25 s | 0.2 g | 0.3 g | 0.4 g | chosen |
| tremor on the tilt (sd per frame, smoothed) | 0.006 g | 0.004 g | 0.0025 g | physiological tremor, 8-12 Hz and small: Elble and Koller (1990), *Tremor*, Johns Hopkins |
| aims at the head first (else at the body) | 25 % | 60 % | 90 % | chosen |
| fires early, with the crosshair only near | 30 % | 15 % | 4 % | chosen |
| error of the seen crosshair place when judging a shot (sd); fires only while the view seems to move less than 1.5 times that a frame | 4 pt | 2.5 pt | 1.2 pt | chosen |
| holds the breath from (distance to the aim point) | at once | 120 pt | 50 pt | chosen; the game's breath lasts 375 frames on a new gun |
| uses a kit below | 15 % | 25 % | 35 % | chosen; looks at the HUD every 3 s, 2 s, 1 s |

For the accuracy of people playing shooters on phones I know of no published study with figures;
the statistics pages of popular shooters put ordinary players' hits at roughly a quarter of their
shots and their head shots at a tenth to a quarter of their kills. That is hearsay, not a
measurement, and it was not used to tune anything; the tables below show how far the profiles
land from it (a scope on still soldiers is easier than a running fight).

A person goes back to base after a lost level; there it sees its gold, and on the revive panel it
pays when the gold it knows covers 1500 and gives up when it does not (in a level started
straight from the map it has not seen its gold and tries to pay).
)";

// Takes a share, not a percentage, and rounds to whole numbers: 0.256 gives "26 %". A share above
// 1 is printed as it is, so 1.2 gives "120 %".
std::string percent(double share)
{
    char s[16];
    std::snprintf(s, sizeof s, "%.0f %%", 100 * share);
    return s;
}

// The precision is passed through the ".*" of the format: fixed(2.345, 1) gives "2.3", and 0
// digits drops the decimal point as well.
std::string fixed(double v, int digits)
{
    char s[32];
    std::snprintf(s, sizeof s, "%.*f", digits, v);
    return s;
}

} // namespace

// Makes a zeroed cell for every skill, difficulty and level up front, so the output can walk the
// whole grid and meet tries == 0 where nothing was played.
Report::Report(std::vector<std::string> skills, int levels, int seeds)
    : skills_(std::move(skills)), levels_(levels), seeds_(seeds)
{
    // Reads skills_ and not the parameter, which has been moved from by now.
    for (const std::string& s : skills_) {
        cells_[s].assign(kDifficultyCount, std::vector<Cell>(static_cast<std::size_t>(levels_)));
        lastWon_[s].assign(kDifficultyCount, {});
    }
}

// Folds one campaign into the sums. The attempts must be in the order played, with the tries of a
// level next to each other. The values serve as indexes without a check: skill must be one given
// to the constructor, difficulty 0 to 2 and each level 1 to levels_.
void Report::add(const std::string& skill, int difficulty, const std::vector<Attempt>& campaign)
{
    std::vector<Cell>& row = cells_[skill][static_cast<std::size_t>(difficulty)];
    // Stays 0 when no level is won, which the summary prints as "ends after level 0".
    int lastWon = 0;
    for (std::size_t i = 0; i < campaign.size(); ++i) {
        const Attempt& a = campaign[i];
        // Levels count from 1 and the row from 0, so level 16 is in row[15].
        Cell& c = row[static_cast<std::size_t>(a.level - 1)];
        const LevelRun& r = a.run;
        ++c.tries;
        // Health is summed for won tries alone, and table divides it by wins, not by tries.
        if (r.won) {
            ++c.wins;
            c.health += r.health;
            lastWon = a.level;
        }
        // Frames become seconds at 60 a second: 5400 frames are 90 s, which against a clock of 120
        // gives 0.75. A clock of 0 counts as fully used, which also avoids dividing by it.
        c.clockShare += r.clock > 0 ? r.frames / 60.0 / static_cast<double>(r.clock) : 1.0;
        c.shots += r.shots;
        c.kills += r.kills;
        c.headKills += r.headKills;
        c.bodyKills += r.bodyKills;
        c.kits += r.kits;
        c.revives += r.revives;
        // True at the end of a run of tries of one level: for levels 1, 2, 2, 3 at indexes 0, 2
        // and 3. The size test comes first so that campaign[i + 1] is not read past the end.
        const bool lastOfLevel = i + 1 == campaign.size() || campaign[i + 1].level != a.level;
        if (lastOfLevel) {
            // Counted once per level and campaign, however many tries it took, so that gold /
            // campaigns weighs each campaign the same. A negative amount goes in as 0.
            ++c.campaigns;
            c.gold += static_cast<double>(std::max(0L, r.gold));
        }
    }
    // Every campaign adds one entry, a 0 included, so the length of this list is the number of
    // campaigns that summary divides by.
    lastWon_[skill][static_cast<std::size_t>(difficulty)].push_back(lastWon);
}

// at() is needed because the map is const here, and it throws for an unknown skill. The two inner
// indexes are not checked; callers keep to the ranges the constructor made.
const Cell& Report::cell(const std::string& skill, int difficulty, int level) const
{
    return cells_.at(skill)[static_cast<std::size_t>(difficulty)][static_cast<std::size_t>(level - 1)];
}

// Writes one bullet per skill, with the difficulties joined by semicolons, followed by the fixed
// rules of a campaign.
std::string Report::summary() const
{
    std::ostringstream out;
    out << "## What it shows\n\n";
    for (const std::string& s : skills_) {
        out << "- **" << s << "**:";
        for (int d = 0; d < kDifficultyCount; ++d) {
            const Cell& first = cell(s, d, 1);
            // A copy, because the member is const here and its entries are in the order the
            // campaigns were added. Sorting makes the text independent of that order: 3, 0, 5 is
            // printed as "0, 3, 5".
            std::vector<int> won = lastWon_.at(s)[static_cast<std::size_t>(d)];
            std::sort(won.begin(), won.end());
            std::ostringstream stops;
            for (std::size_t i = 0; i < won.size(); ++i)
                stops << (i ? ", " : "") << won[i];
            // What the campaigns spent on the way: revives, and the gold left after the last level played.
            long revives = 0;
            // Overwritten by each level that was played, so it ends as the mean for the highest
            // level reached. If two campaigns stop at level 4 and a third at level 6, it is the
            // third one's gold.
            double goldLeft = 0;
            for (int level = 1; level <= levels_; ++level) {
                const Cell& c = cell(s, d, level);
                revives += c.revives;
                if (c.campaigns)
                    goldLeft = c.gold / c.campaigns;
            }
            // At least 1, so that no campaigns gives 0 and not a division by zero. Being a double
            // it also keeps the fraction: 5 revives in 3 campaigns print as 1.7.
            const double campaigns = std::max<std::size_t>(1, won.size());
            out << (d ? ";" : "") << " on " << kDifficulties[d] << " it clears level 1 in " << first.wins << " of "
                << first.tries << " tries and its campaigns end after level " << stops.str() << " ("
                << fixed(revives / campaigns, 1) << " revives a campaign, " << fixed(goldLeft, 0)
                << " gold left after the last level played)";
        }
        out << ".\n";
    }
    out << "\nA campaign ends after level 16 or after three lost tries of one level (\"ends after "
           "level 0\" would mean level 1 was never cleared). It starts from the first-run save (40000 gold, "
           "no kits) and goes from one level straight into the next, as the map's next button does, so it "
           "buys rounds and repairs in the levels but no kits in the shop; a revive costs 1500.\n\n";
    return out.str();
}

// Builds one markdown table with a row for each level, reached or not, so the tables of all
// profiles line up.
std::string Report::table(const std::string& skill, int difficulty) const
{
    std::ostringstream out;
    out << "### " << skill << ", " << kDifficulties[difficulty] << "\n\n"
        << "| level | tries | won | clock used | health at the end | shots a kill | head kills | kits a try | revives a try | gold after |\n"
        << "|---|---|---|---|---|---|---|---|---|---|\n";
    for (int level = 1; level <= levels_; ++level) {
        const Cell& c = cell(skill, difficulty, level);
        // Fills all ten columns of the header, and the continue keeps zero tries away from the
        // divisions below.
        if (c.tries == 0) {
            out << "| " << level << " | 0 | not reached | | | | | | | |\n";
            continue;
        }
        // Head and body captions are counted apart from kills, so the head share is taken over the
        // captions and not over c.kills.
        const long captions = c.headKills + c.bodyKills;
        // Each column has its own divisor; those that can be 0 in a played level print "-"
        // instead. The casts to double prevent integer division: 2 wins in 5 tries would otherwise
        // give 0 and not "40 %".
        out << "| " << level << " | " << c.tries << " | " << percent(double(c.wins) / c.tries) << " | "
            << percent(c.clockShare / c.tries) << " | " << (c.wins ? percent(c.health / c.wins) : "-") << " | "
            << (c.kills ? fixed(double(c.shots) / c.kills, 2) : "-") << " | "
            << (captions ? percent(double(c.headKills) / captions) : "-") << " | " << fixed(double(c.kits) / c.tries, 2)
            << " | " << fixed(double(c.revives) / c.tries, 2) << " | "
            << (c.campaigns ? fixed(c.gold / c.campaigns, 0) : "-") << " |\n";
    }
    return out.str() + "\n";
}

// Builds both charts in one pass, with one panel per difficulty and one line per skill. On failure
// the folder may already hold the first chart.
bool Report::charts(const std::string& folder, std::string& error) const
{
    std::vector<Panel> wins, gold;
    // Starts at 1 so that the logarithm below has a positive argument even when no campaign kept
    // any gold. It runs over all difficulties, because the panels share one top value.
    double mostGold = 1;
    for (int d = 0; d < kDifficultyCount; ++d) {
        Panel w {kDifficulties[d], {}}, g {kDifficulties[d], {}};
        for (const std::string& s : skills_) {
            Series ws {s, {}}, gs {s, {}};
            for (int level = 1; level <= levels_; ++level) {
                const Cell& c = cell(s, d, level);
                // A level tried but not won gives 0; a level not tried gives a gap.
                ws.values.push_back(c.tries ? 100.0 * c.wins / c.tries : kNone);
                gs.values.push_back(c.campaigns ? c.gold / c.campaigns : kNone);
                if (c.campaigns)
                    mostGold = std::max(mostGold, c.gold / c.campaigns);
            }
            w.lines.push_back(ws);
            g.lines.push_back(gs);
        }
        wins.push_back(w);
        gold.push_back(g);
    }
    // The largest power of ten not above the maximum, used to round the axis up to a tidy top: for
    // 43210 the step is 10000 and the top 50000.
    const double step = std::pow(10, std::floor(std::log10(mostGold)));
    // The gold chart is not attempted when the first one fails; both failures give the same
    // message.
    if (!drawChart(folder + "/win-rate.png", "Won tries by level (%)", "", 100, wins) ||
        !drawChart(folder + "/gold.png", "Gold after each level, mean over the campaigns", "",
                   std::ceil(mostGold / step) * step, gold)) {
        error = "cannot write the charts into " + folder;
        return false;
    }
    return true;
}

// Returns false with error filled in when a chart or the page cannot be written.
bool Report::write(const std::string& path, std::string& error) const
{
    // The charts' folder takes the page's name without its extension: docs/balance.md gives
    // docs/balance. The image links use the bare folder name, which works because the folder lies
    // beside the page.
    const std::filesystem::path file(path);
    const std::string folderName = file.stem().string();
    const std::string folder = (file.parent_path() / folderName).string();
    // Makes missing parents too, including the directory of the page itself, which the ofstream
    // below would not create. An existing folder is fine; a failure throws instead of filling
    // error.
    std::filesystem::create_directories(folder);
    // Comes before the page is opened, since opening truncates it: a failed chart leaves an
    // earlier page as it was.
    if (!charts(folder, error))
        return false;
    std::ofstream out(path);
    // The "Reading it" paragraph is fixed text, not worked out from the cells, so it needs reading
    // again by hand when the figures move.
    out << "# Balance: how people of four skills fare\n\n"
        << "Written by `tools/balance` (`build/tools/balance/balance --help`): each profile plays a campaign of "
        << "levels 1-" << levels_ << " on each difficulty from a first-run save, " << seeds_
        << " campaigns (seeds) each, headless on the null renderer. The balance is the game's as it stands; "
           "run the tool again after a change of the level tables to see what the change does.\n\n"
        << summary()
        << "Reading it: a person's campaign is bounded by its gold. A level pays 3 to 6 gold a kill times the "
           "difficulty's stars, rounds cost 100 for 20 and a revive 1500; a person who dies often spends the "
           "first run's gold on revives, and once it is gone the next death ends the try. The clock seldom runs "
           "out for any profile (see \"clock used\"), so a harder difficulty, which pays more a kill, carries "
           "the same player as far or farther.\n\n"
        << "![Won tries by level, per profile and difficulty](" << folderName << "/win-rate.png)\n\n"
        << "![Gold after each level, per profile and difficulty](" << folderName << "/gold.png)\n\n"
        << kCalibration << "\n## The figures\n\n"
        << "Per level: the tries of all campaigns, the share won, the clock used (the level's frames over its "
           "clock at the start; a revive restarts the clock, so it can pass 100 %), the health bar at the end of "
           "the won tries, shots per kill, the share of kill captions that were head kills, kits and revives "
           "used per try, and the gold in the save after the campaign's last try of the level.\n\n";
    for (const std::string& s : skills_)
        for (int d = 0; d < kDifficultyCount; ++d)
            out << table(s, d);
    // A failed open or write leaves the stream in a failed state and later output does nothing, so
    // this one test covers the open as well.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace balance
