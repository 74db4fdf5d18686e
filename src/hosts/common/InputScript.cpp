#include "hosts/common/InputScript.h"

#include "engine/core/Files.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace hosts {

namespace {

struct KindName {
    ScriptEvent::Kind kind;
    const char* name;
};

constexpr KindName kKindNames[] = {
    {ScriptEvent::Kind::Down, "down"},   {ScriptEvent::Kind::Move, "move"},
    {ScriptEvent::Kind::Up, "up"},       {ScriptEvent::Kind::Tilt, "tilt"},
    {ScriptEvent::Kind::Background, "background"}, {ScriptEvent::Kind::Foreground, "foreground"},
};

bool kindFromName(const std::string& name, ScriptEvent::Kind& out)
{
    for (const KindName& k : kKindNames)
        if (name == k.name) {
            out = k.kind;
            return true;
        }
    return false;
}

engine::TouchPhase phaseOf(ScriptEvent::Kind kind)
{
    switch (kind) {
    case ScriptEvent::Kind::Down: return engine::TouchPhase::Began;
    case ScriptEvent::Kind::Move: return engine::TouchPhase::Moved;
    default: return engine::TouchPhase::Ended;
    }
}

bool isTouch(ScriptEvent::Kind kind)
{
    return kind == ScriptEvent::Kind::Down || kind == ScriptEvent::Kind::Move || kind == ScriptEvent::Kind::Up;
}

} // namespace

const char* kindName(ScriptEvent::Kind kind)
{
    for (const KindName& k : kKindNames)
        if (k.kind == kind)
            return k.name;
    return "?";
}

bool InputScript::load(const std::string& path, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!engine::Files::readFile(path, bytes)) {
        error = "cannot read " + path;
        return false;
    }
    return parse(std::string(bytes.begin(), bytes.end()), error);
}

bool InputScript::parse(const std::string& text, std::string& error)
{
    events_.clear();
    next_ = 0;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        std::string kind;
        ScriptEvent e;
        if (!(fields >> e.frame))
            continue;   // blank or comment
        const auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        if (e.frame < 1)
            return fail("frames count from 1");
        if (!(fields >> kind) || !kindFromName(kind, e.kind))
            return fail("unknown record '" + kind + "'");
        bool ok = true;
        if (isTouch(e.kind))
            ok = static_cast<bool>(fields >> e.id >> e.x >> e.y);
        else if (e.kind == ScriptEvent::Kind::Tilt)
            ok = static_cast<bool>(fields >> e.x >> e.y >> e.z);
        std::string extra;
        if (!ok || !std::isfinite(e.x) || !std::isfinite(e.y) || !std::isfinite(e.z))
            return fail("bad values for '" + kind + "'");
        if (fields >> extra)
            return fail("unexpected '" + extra + "'");
        events_.push_back(e);
    }
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

void InputScript::deliver(long frame, engine::Engine& engine)
{
    while (next_ < events_.size() && events_[next_].frame < frame)
        ++next_;
    std::size_t end = next_;
    while (end < events_.size() && events_[end].frame == frame)
        ++end;
    bool downsSent = false;
    for (std::size_t i = next_; i < end; ++i) {
        const ScriptEvent& e = events_[i];
        if (e.kind == ScriptEvent::Kind::Down) {
            // Every finger that goes down in this frame, wherever its line stands, is one set,
            // delivered where the first of them stands.
            if (downsSent)
                continue;
            downsSent = true;
            std::vector<engine::Touch> set;
            for (std::size_t k = i; k < end; ++k)
                if (events_[k].kind == ScriptEvent::Kind::Down)
                    set.push_back({events_[k].id, {events_[k].x, events_[k].y}});
            engine.queueTouches(engine::TouchPhase::Began, set.data(), set.size());
        } else if (isTouch(e.kind)) {
            // Moves or ends on consecutive lines form one set.
            std::vector<engine::Touch> set;
            std::size_t k = i;
            for (; k < end && events_[k].kind == e.kind; ++k)
                set.push_back({events_[k].id, {events_[k].x, events_[k].y}});
            engine.queueTouches(phaseOf(e.kind), set.data(), set.size());
            i = k - 1;
        } else if (e.kind == ScriptEvent::Kind::Tilt) {
            engine.queueTilt(e.x, e.y, e.z);
        } else if (e.kind == ScriptEvent::Kind::Background) {
            engine.enterBackground();
        } else {
            engine.enterForeground();
        }
    }
    next_ = end;
}

InputRecorder::~InputRecorder()
{
    if (file_)
        std::fclose(file_);
}

bool InputRecorder::open(const std::string& path)
{
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void InputRecorder::write(const ScriptEvent& e)
{
    if (!file_)
        return;
    if (isTouch(e.kind))
        std::fprintf(file_, "%ld %s %d %.3f %.3f\n", e.frame, kindName(e.kind), e.id, e.x, e.y);
    else if (e.kind == ScriptEvent::Kind::Tilt)
        std::fprintf(file_, "%ld tilt %.4f %.4f %.4f\n", e.frame, e.x, e.y, e.z);
    else
        std::fprintf(file_, "%ld %s\n", e.frame, kindName(e.kind));
    std::fflush(file_);
}

} // namespace hosts
