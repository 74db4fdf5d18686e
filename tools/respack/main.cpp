// respack: writes the game's resource pack. Usage: respack --out DIR | --icons DIR
//
// Every entry of the pack table is written in its plain form and, when it has one, its "_y" form;
// independent files are made on all cores. Then res/contact-sheet.png shows every picture.
#include "ArtIcon.h"
#include "Canvas.h"
#include "ContactSheet.h"
#include "Pack.h"
#include "PackTable.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <exception>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    using namespace respack;
    constexpr const char* kUsage = "usage: respack --out DIR | --icons DIR\n"
                                   "  --out DIR    writes the whole resource pack into DIR\n"
                                   "  --icons DIR  writes the app icons for the phone and the web page into DIR\n";
    std::string outDir;
    std::string iconDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf("%s", kUsage);
            return 0;
        }
        std::string* folder = arg == "--out" ? &outDir : arg == "--icons" ? &iconDir : nullptr;
        if (folder && i + 1 < argc && folder->empty()) {
            *folder = argv[++i];
            continue;
        }
        std::fprintf(stderr, "respack: %s\n%s",
                     (folder ? arg + " needs one folder" : "unexpected argument " + arg).c_str(), kUsage);
        return 2;
    }
    if (!outDir.empty() && !iconDir.empty()) {
        std::fprintf(stderr, "respack: give --out or --icons, not both\n%s", kUsage);
        return 2;
    }
    if (!iconDir.empty()) {
        const std::string error = writeIcons(iconDir);
        if (!error.empty())
            std::fprintf(stderr, "respack: %s\n", error.c_str());
        return error.empty() ? 0 : 1;
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "respack: name the output folder with --out\n%s", kUsage);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const Table& table = packTable();
    // The type faces load before the workers start, so that a missing font is reported here.
    try {
        fontFace(Face::Title);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "respack: %s\n", e.what());
        return 1;
    }

    struct Job {
        const Entry* entry;
        bool english;
    };
    std::vector<Job> jobs;
    for (const Entry& e : table) {
        jobs.push_back({&e, false});
        if (e.localized)
            jobs.push_back({&e, true});
    }
    // The slowest kinds first, so the pool ends together; the short sounds last, so that the
    // pictures are all done while the sounds still run and the contact sheet is drawn beside them.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        auto weight = [](const Job& j) {
            switch (j.entry->kind) {
            case Kind::Sound: return j.entry->music ? 0 : 3;
            case Kind::Jpeg: return 1;
            case Kind::Atlas: return 1;
            default: return 2;
            }
        };
        return weight(a) < weight(b);
    });
    const auto drawsPictures = [](const Job& j) { return j.entry->kind != Kind::Sound; };

    std::vector<Written> results(jobs.size());
    std::atomic<std::size_t> next {0};
    std::atomic<std::size_t> picturesLeft {
        static_cast<std::size_t>(std::count_if(jobs.begin(), jobs.end(), drawsPictures))};
    bool sheetWritten = false;
    double sheetSeconds = 0;
    // Run by the worker that finishes the last picture job: every picture is in results by then.
    const auto writeSheet = [&] {
        const auto sheetStart = std::chrono::steady_clock::now();
        std::vector<std::pair<std::string, const Picture*>> sheet;
        for (const Written& w : results)
            for (const auto& p : w.pictures)
                sheet.emplace_back(p.first, &p.second);
        std::sort(sheet.begin(), sheet.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        sheetWritten = writePng(outDir + "/contact-sheet.png", contactSheet(sheet), PngColours::Exact, PngEffort::Quick);
        sheetSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sheetStart).count();
    };
    if (picturesLeft == 0)
        writeSheet();
    const unsigned workers = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            for (std::size_t i = next++; i < jobs.size(); i = next++) {
                results[i] = writeEntry(*jobs[i].entry, jobs[i].english, outDir);
                if (drawsPictures(jobs[i]) && --picturesLeft == 0)
                    writeSheet();
            }
        });
    for (auto& t : pool)
        t.join();

    int failures = 0;
    std::size_t files = 0;
    for (const Written& w : results) {
        if (!w.error.empty()) {
            std::fprintf(stderr, "respack: %s\n", w.error.c_str());
            ++failures;
        }
        files += w.files.size();
    }
    if (!sheetWritten) {
        std::fprintf(stderr, "respack: cannot write the contact sheet\n");
        ++failures;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("respack: %zu files from %zu entries in %.1f s (the contact sheet %.1f s of it, beside the sounds)\n",
                files, table.size(), seconds, sheetSeconds);
    return failures == 0 ? 0 : 1;
}
