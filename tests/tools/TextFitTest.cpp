// Every text the pack draws, in both languages, fits: inside the box it is centred in, inside the
// plate or button it lies on with a margin, clear of the screen's edges and of where the game draws
// its own labels, and large enough to read.
#include "PackTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <sstream>

namespace {

using respack::Area;
using respack::Canvas;
using respack::DrawnText;
using respack::Entry;
using respack::Kind;

constexpr double kMinSize = 14;      // design pixels
constexpr double kPlateMargin = 3;   // between a text's outline and its plate's rim
constexpr double kEdgeMargin = 2;    // between a text and the edge of its picture

struct Drawn {
    std::string name;
    std::vector<DrawnText> texts;
    std::vector<Area> plates;
    std::vector<Area> clear;
    Area canvas;
};

// Draws every picture and atlas frame of the pack in one language, keeping what the canvas saw.
std::vector<Drawn> drawAll(bool english)
{
    std::vector<Drawn> out;
    const respack::Lang lang {english};
    auto draw = [&](const std::string& name, int w, int h, const respack::DrawFn& fn) {
        Canvas canvas(w, h);
        fn(canvas, lang);
        out.push_back({name, canvas.texts(), canvas.plates(), canvas.clearBoxes(), {0, 0, double(w), double(h)}});
    };
    for (const Entry& e : respack::packTable()) {
        if ((e.kind == Kind::Png || e.kind == Kind::Jpeg) && e.draw)
            draw(e.name, e.width, e.height, e.draw);
        else if (e.kind == Kind::Atlas)
            for (const respack::FrameEntry& f : e.frames)
                draw(e.name + ":" + f.name, f.width, f.height, f.draw);
    }
    return out;
}

// The smallest plate under the middle of a text's ink, or null.
const Area* plateUnder(const Drawn& d, const DrawnText& t)
{
    const double cx = (t.ink.x0 + t.ink.x1) / 2, cy = (t.ink.y0 + t.ink.y1) / 2;
    const Area* best = nullptr;
    for (const Area& p : d.plates)
        if (p.holdsPoint(cx, cy) && (!best || p.width() * p.height() < best->width() * best->height()))
            best = &p;
    return best;
}

std::vector<std::string> faults(const Drawn& d)
{
    std::vector<std::string> out;
    for (const DrawnText& t : d.texts) {
        auto fault = [&](const std::string& what) { out.push_back(d.name + " \"" + t.text + "\": " + what); };
        if (t.size < kMinSize - 0.01)
            fault("size " + std::to_string(t.size) + " below " + std::to_string(kMinSize));
        if (t.framed && !t.frame.holds(t.ink, -0.5))
            fault("runs out of the box it is centred in");
        if (const Area* plate = plateUnder(d, t); plate && !plate->holds(t.ink, kPlateMargin))
            fault("touches or leaves the rim of its plate");
        if (!d.canvas.holds(t.ink, kEdgeMargin))
            fault("touches the edge of its picture");
        for (const Area& c : d.clear)
            if (c.overlaps(t.ink))
                fault("lies where the game draws its own label or button");
    }
    return out;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::ostringstream s;
    for (const std::string& l : lines)
        s << "\n  " << l;
    return s.str();
}

// Pictures the game lays at a screen edge, by the lower-left corner of their place on the 800 × 480
// screen (y up), as the screens place them.
struct ScreenPlace {
    const char* frame;
    double x, y;
};
constexpr ScreenPlace kEdgePlaces[] = {
    {"m_play.png", 610, 260},      {"m_play_1.png", 610, 260},          // main menu
    {"help_back.png", 700, 0},                                           // help pages' NEXT
    {"level_back.png", 5, 430},    {"level_back_1.png", 5, 430},        // preparation's top row
    {"mission_start.png", 175, 430}, {"mission_start_t.png", 175, 430},
    {"huxi_0.png", -5, -5},        {"huxi_1.png", -5, -5},              // scope's corners
    {"hit_0.png", 653, -5},        {"hit_1.png", 653, -5},
    {"g_hp.png", 743, 348},        {"g_hp_1.png", 743, 348},            // battle's kit button
    {"ui_hp.png", 90, 435},        {"pause_menu.png", 5, 411},
    {"coujiang.plist:back.png", 4, 440},                                 // prize wheel's BACK
};
constexpr double kScreenMargin = 4;

// What of a picture laid at a screen edge comes nearer than the margin to the screen's edge.
std::vector<std::string> screenFaults(const Drawn& d, const ScreenPlace& place)
{
    const Area screen {kScreenMargin, kScreenMargin, 800 - kScreenMargin, 480 - kScreenMargin};
    auto onScreen = [&](const Area& a) {
        const double top = 480 - place.y - d.canvas.y1;   // the picture's top on the screen, y down
        return Area {place.x + a.x0, top + a.y0, place.x + a.x1, top + a.y1};
    };
    std::vector<std::string> out;
    for (const DrawnText& t : d.texts)
        if (!screen.holds(onScreen(t.ink), 0))
            out.push_back(d.name + " \"" + t.text + "\": touches the screen's edge");
    for (const Area& p : d.plates)
        if (!screen.holds(onScreen(p), 0))
            out.push_back(d.name + ": its plate touches the screen's edge");
    return out;
}

// Whether a drawn picture ("atlas.plist:frame.png" or "file.png") is the one a place names by its
// frame, or by the end of its atlas and frame.
bool isFrame(const std::string& drawnName, const std::string& frame)
{
    if (drawnName.size() < frame.size() || drawnName.compare(drawnName.size() - frame.size(), frame.size(), frame) != 0)
        return false;
    const std::size_t before = drawnName.size() - frame.size();
    return before == 0 || drawnName[before - 1] == ':' || drawnName[before - 1] == '/';
}

class TextFit : public ::testing::TestWithParam<bool> {};

TEST_P(TextFit, EveryTextFitsItsPlateAndPicture)
{
    std::vector<std::string> all;
    std::size_t texts = 0;
    std::size_t placed = 0;
    for (const Drawn& d : drawAll(GetParam())) {
        texts += d.texts.size();
        for (std::string& f : faults(d))
            all.push_back(std::move(f));
        for (const ScreenPlace& place : kEdgePlaces)
            if (isFrame(d.name, place.frame)) {
                ++placed;
                for (std::string& f : screenFaults(d, place))
                    all.push_back(std::move(f));
            }
    }
    EXPECT_EQ(placed, std::size(kEdgePlaces)) << "a picture laid at a screen edge is missing from the pack";
    EXPECT_GT(texts, 100u) << "the canvas recorded no texts";
    EXPECT_TRUE(all.empty()) << all.size() << " texts do not fit:" << joined(all);
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "English" : "Chinese"; });

// The check itself: a text that is too long, too small, over the rim or in a kept-clear box fails.
TEST(TextFitCheck, CatchesEachKindOfFault)
{
    struct Case {
        const char* what;
        std::function<void(Canvas&)> draw;
        const char* expected;   // a part of the fault, or empty for none
    };
    const respack::TextStyle style = [] {
        respack::TextStyle t;
        t.size = 20;
        t.outlineWidth = 2;
        return t;
    }();
    const Case cases[] = {
        {"fits", [&](Canvas& c) { c.addPlate(10, 10, 180, 60); c.textIn("FITS", 10, 10, 180, 60, style); }, ""},
        {"small", [&](Canvas& c) { respack::TextStyle t = style; t.size = 9; c.text("HP", 100, 50, t); }, "below"},
        {"over the rim", [&](Canvas& c) { c.addPlate(60, 20, 80, 40); c.text("A LONG LABEL", 100, 48, style); }, "rim"},
        {"edge", [&](Canvas& c) { c.text("EDGE", 4, 50, {20}); }, "edge of its picture"},
        {"kept clear", [&](Canvas& c) { c.keepClear(120, 20, 60, 40); c.text("PRICE", 100, 50, style); }, "own label"},
        {"chinese", [&](Canvas& c) { c.addPlate(10, 10, 60, 60); c.textIn("确定购买吗", 10, 10, 60, 60, style); }, "below"},
    };
    // A plate laid at the screen's right edge.
    {
        Canvas canvas(190, 50);
        canvas.addPlate(0, 0, 190, 50);
        const Drawn d {"m_play.png", canvas.texts(), canvas.plates(), canvas.clearBoxes(), {0, 0, 190, 50}};
        EXPECT_EQ(screenFaults(d, kEdgePlaces[0]).size(), 1u);
    }
    for (const Case& k : cases) {
        Canvas canvas(200, 80);
        k.draw(canvas);
        const Drawn d {k.what, canvas.texts(), canvas.plates(), canvas.clearBoxes(), {0, 0, 200, 80}};
        const std::string found = joined(faults(d));
        if (*k.expected)
            EXPECT_NE(found.find(k.expected), std::string::npos) << k.what << ":" << found;
        else
            EXPECT_TRUE(found.empty()) << k.what << ":" << found;
    }
}

} // namespace
