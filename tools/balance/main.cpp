// balance: plays the bot's skill profiles over the levels and difficulties, several campaigns each,
// in parallel processes, and writes docs/balance.md with its charts.
#include "balance/Campaign.h"
#include "balance/Report.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const char* const kUsage = R"(usage: balance --sniper PROGRAM --res DIR [options]
  --out FILE      the report (default docs/balance.md; its charts go into docs/balance/)
  --seeds N       campaigns per profile and difficulty (default 3)
  --levels N      levels of a campaign, from level 1 (default 16)
  --jobs N        games played at once (default: the machine's cores)
  --work DIR      where the campaigns keep their saves (default /tmp/balance-<process id>)
)";

// One campaign to play; the workers take these one by one.
struct Job {
    std::string skill;
    int difficulty;
    long seed;
};

// Accepts a whole positive decimal number: "3x", "", "0" and "-2" are refused. out is overwritten
// even then, which does no harm here because the caller exits.
bool number(const char* text, long& out)
{
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && out > 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string sniper, res, out = "docs/balance.md", work = "/tmp/balance-" + std::to_string(getpid());
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    long seeds = 3, levels = 16, jobs = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without its value fails its branch and ends in the error below, as
        // does a number that is refused, such as --levels 20.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help") {
            std::printf("%s", kUsage);
            return 0;
        } else if (arg == "--sniper" && hasValue) {
            sniper = argv[++i];
        } else if (arg == "--res" && hasValue) {
            res = argv[++i];
        } else if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--work" && hasValue) {
            work = argv[++i];
        } else if (arg == "--seeds" && hasValue && number(argv[i + 1], seeds)) {
            ++i;
        } else if (arg == "--levels" && hasValue && number(argv[i + 1], levels) && levels <= 16) {
            ++i;
        } else if (arg == "--jobs" && hasValue && number(argv[i + 1], jobs)) {
            ++i;
        } else {
            std::fprintf(stderr, "balance: bad option %s\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    if (sniper.empty() || res.empty()) {
        std::fprintf(stderr, "balance: --sniper and --res are needed\n%s", kUsage);
        return 2;
    }
    // This order is also the order of the bullets, tables and chart lines in the report.
    const std::vector<std::string> skills {"novice", "casual", "expert", "perfect"};
    // Every combination: with 3 seeds, 4 skills and 3 difficulties make 36 jobs.
    std::vector<Job> all;
    for (const std::string& s : skills)
        for (int d = 0; d < 3; ++d)
            for (long seed = 1; seed <= seeds; ++seed)
                all.push_back({s, d, seed});
    balance::Report report(skills, static_cast<int>(levels), static_cast<int>(seeds));
    std::atomic<std::size_t> next {0};
    std::mutex lock;
    std::vector<std::thread> workers;
    // Capturing by reference is sound because the threads are joined before these locals go away.
    for (long w = 0; w < jobs; ++w)
        workers.emplace_back([&] {
            // next++ hands each index to one worker; a worker stops when its index is past the
            // end.
            for (std::size_t i; (i = next++) < all.size();) {
                const Job& j = all[i];
                balance::CampaignSetup c;
                c.sniper = sniper;
                c.res = res;
                c.skill = j.skill;
                c.difficulty = j.difficulty;
                c.seed = j.seed;
                c.levels = static_cast<int>(levels);
                // A folder per job, such as novice-0-1, keeps campaigns running side by side out
                // of each other's saves.
                c.saveDir = work + "/" + j.skill + "-" + std::to_string(j.difficulty) + "-" + std::to_string(j.seed);
                // Played outside the lock so that campaigns run in parallel; the lock covers
                // report.add, which has none itself, and the progress line.
                const std::vector<balance::Attempt> campaign = balance::playCampaign(c);
                const std::lock_guard<std::mutex> hold(lock);
                report.add(j.skill, j.difficulty, campaign);
                std::fprintf(stderr, "balance: %s %d seed %ld: %zu tries\n", j.skill.c_str(), j.difficulty, j.seed,
                             campaign.size());
            }
        });
    // The report may be written only after the last add.
    for (std::thread& t : workers)
        t.join();
    std::string error;
    if (!report.write(out, error)) {
        std::fprintf(stderr, "balance: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
