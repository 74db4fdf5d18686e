/*
 * Plays a scripted tour: load() turns a text file into steps, one per line, and decide() works
 * through them frame by frame, returning touch events. Taps and awaits hold the tour until their
 * picture is on screen. A screenshot step holds it too, until the host collects the name through
 * screenshotName().
 */
#include "hosts/autoplay/Tour.h"

#include "hosts/autoplay/SceneReader.h"
#include "hosts/common/Printable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace hosts {

namespace {

constexpr long kPatience = 900;    // frames a tap waits for its picture
constexpr int kTapFinger = 1;

std::string localized(const std::string& name)
{
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name + "_y" : name.substr(0, dot) + "_y" + name.substr(dot);
}

bool readNumber(std::istringstream& in, float& out)
{
    std::string word;
    if (!(in >> word))
        return false;
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    // The whole word has to be a number, so "12x" is refused.
    return *end == '\0';
}

} // namespace

bool Tour::load(const std::string& path, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read";
        return false;
    }
    source_ = path;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Without a '#', find gives npos and the whole line stays. Lines left blank are skipped
        // but still counted, so errors name the right line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb))
            continue;
        Step step {};
        step.line = number;
        std::string extra;
        bool ok = true;
        if (verb == "tap" || verb == "await") {
            step.kind = verb == "tap" ? Step::Kind::Tap : Step::Kind::Await;
            ok = static_cast<bool>(words >> step.name);
            if (ok && words >> extra) {
                // 2 marks a word that is neither side and makes the step invalid; 0, the default,
                // means the frontmost picture.
                step.side = extra == "leftmost" ? -1 : extra == "rightmost" ? 1 : 2;
                ok = step.side != 2;
            }
        } else if (verb == "touch") {
            step.kind = Step::Kind::Touch;
            ok = readNumber(words, step.x) && readNumber(words, step.y);
        } else if (verb == "wait") {
            step.kind = Step::Kind::Wait;
            float n = 0;
            ok = readNumber(words, n) && n >= 0;
            // Fractions are dropped: 2.9 waits 2 frames.
            step.frames = static_cast<long>(n);
        } else if (verb == "shot") {
            step.kind = Step::Kind::Shot;
            ok = static_cast<bool>(words >> step.name);
        } else {
            ok = false;
        }
        // Words left over after a complete step make the line an error too.
        if (!ok || (words >> extra)) {
            error = path + ":" + std::to_string(number) + ": not a step: " + printable(line);
            return false;
        }
        steps_.push_back(step);
    }
    return true;
}

std::vector<ScriptEvent> Tour::decide(long frame, engine::Node* scene)
{
    // The finger lifted from the last tap comes first, ahead of any new touch in this frame.
    std::vector<ScriptEvent> out = std::move(ups_);
    // A moved-from vector has no guaranteed content, so it is emptied before new ups go in.
    ups_.clear();
    const auto tapAt = [&](const engine::Point& p) {
        out.push_back({frame, ScriptEvent::Kind::Down, kTapFinger, p.x, p.y, 0});
        ups_.push_back({frame + 1, ScriptEvent::Kind::Up, kTapFinger, p.x, p.y, 0});
        // A tap in frame 10 goes down in 10 and up in 11, and the next step runs in 12 at the
        // earliest, so two taps never overlap.
        waitUntil_ = frame + 2;
    };
    // Several steps may run in one frame, such as an await whose picture is already there and the
    // tap after it. A tap, a touch, a wait of at least one frame or a pending screenshot ends the
    // run.
    while (!done() && frame >= waitUntil_ && shot_.empty()) {
        const Step& step = steps_[next_];
        if (step.kind == Step::Kind::Wait) {
            waitUntil_ = frame + step.frames;
            ++next_;
        } else if (step.kind == Step::Kind::Shot) {
            shot_ = folder_ + "/" + step.name + ".png";   // taken after this frame is drawn
            ++next_;
        } else if (step.kind == Step::Kind::Touch) {
            tapAt({step.x, step.y});
            ++next_;
        } else {
            const SceneReader view(scene);
            std::vector<engine::Node*> found = view.allShowing(step.name);
            // The localized picture is looked for only when the plain name shows nowhere, on
            // screen or off.
            if (found.empty())
                found = view.allShowing(localized(step.name));
            // Visible nodes can still lie outside the 800 by 480 screen, where a tap couldn't
            // reach them.
            found.erase(std::remove_if(found.begin(), found.end(), [](engine::Node* n) {
                            const engine::Point c = SceneReader::centreOf(n);
                            return c.x < 0 || c.x >= 800 || c.y < 0 || c.y >= 480;
                        }),
                        found.end());
            if (found.empty()) {
                // The count grows by one per frame without a match. A tap fails on the 901st such
                // frame, while an await goes on waiting however long it takes.
                if (++searching_ > kPatience && step.kind == Step::Kind::Tap) {
                    std::fprintf(stderr, "sniper: %s:%d: no %s on screen\n", source_.c_str(), step.line,
                                 printable(step.name).c_str());
                    failed_ = true;
                }
                break;
            }
            engine::Node* pick = found.back();
            // Multiplying by side lets one comparison serve both ends. With centres at 100 and
            // 300, side -1 compares -100 with -300 and picks 100; side 1 picks 300.
            if (step.side != 0)
                pick = *std::min_element(found.begin(), found.end(), [&step](engine::Node* a, engine::Node* b) {
                    return step.side * SceneReader::centreOf(a).x > step.side * SceneReader::centreOf(b).x;
                });
            // Each step that looks for a picture starts with its full patience.
            searching_ = 0;
            if (step.kind == Step::Kind::Tap)
                tapAt(SceneReader::centreOf(pick));
            ++next_;
        }
    }
    return out;
}

std::string Tour::screenshotName()
{
    std::string name;
    // Handing the name over also empties shot_, which lets decide() go on; a second call returns
    // an empty string.
    name.swap(shot_);
    return name;
}

} // namespace hosts
