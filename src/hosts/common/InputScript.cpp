/*
 * Turns script text into events ordered by frame, queues each frame's events on the engine, and
 * writes events back in the same format. load() reads the file and hands the text to parse(),
 * which replaces the list. deliver() then moves next_ forward through it, while append() adds
 * events during a run. Two rules hold it together: events_ stays sorted by frame, and the entries
 * before next_ are done with.
 */
#include "hosts/common/InputScript.h"

#include "hosts/common/Printable.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace hosts {

namespace {

struct KindName {
    ScriptEvent::Kind kind;
    const char* name;
};

// Reading and writing share this table, so a recorded name can be parsed again. A kind without an
// entry would be written as "?", which parse() refuses.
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

// The default stands for Up: callers pass touch kinds only, having asked isTouch() first.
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
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        error = path + ": cannot read (" + std::strerror(errno) + ")";
        return false;
    }
    std::string text;
    char buffer[65536];
    std::size_t n;
    // The size is tested before each read, so the text can pass the limit by one buffer at most.
    // That is enough to tell a file that is too long from one that just fits, without reading all
    // of it.
    while (text.size() <= kMaxScriptSize && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        text.append(buffer, n);
    // Asked before fclose(), after which the stream may no longer be used.
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        error = path + ": cannot read";
        return false;
    }
    if (text.size() > kMaxScriptSize) {
        error = path + ": longer than " + std::to_string(kMaxScriptSize >> 20) + " MB, not an input script";
        return false;
    }
    return parse(text, error, path);
}

namespace {

// Any run of white space separates fields, and a carriage return counts as such, so files with
// Windows line ends read the same. The casts are needed because isspace() is undefined for
// negative char values.
std::vector<std::string> splitFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        if (i > start)
            fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// The first character is tested because strtol() would also take leading blanks or a plus sign.
// The whole text must be used up, so "12x" fails, and a value too big for long fails through
// errno.
bool readWhole(const std::string& text, long& out)
{
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-'))
        return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

// strtof() also accepts "inf" and "nan"; the last test keeps them out of the positions and tilts.
bool readNumber(const std::string& text, float& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtof(text.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(out);
}

// The fields each kind of record takes after its name.
const char* fieldsOf(ScriptEvent::Kind kind)
{
    switch (kind) {
    case ScriptEvent::Kind::Down:
    case ScriptEvent::Kind::Move:
    case ScriptEvent::Kind::Up: return "<id> <x> <y>";
    case ScriptEvent::Kind::Tilt: return "<x> <y> <z>";
    default: return "";
    }
}

} // namespace

bool readFrames(const std::string& text, long& frames, std::string& why)
{
    if (readWhole(text, frames))
        return true;
    // Text of digits alone that could not be read must have overflowed, so it gets its own
    // message. A negative number is read without complaint here, and parse() refuses it
    // afterwards.
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos)
        why = "frame number " + text + " is too big";
    else
        why = "'" + printable(text) + "' is not a frame number";
    return false;
}

bool InputScript::parse(const std::string& text, std::string& error, const std::string& source)
{
    // The old script goes first, so a failed parse leaves an empty one and not the previous
    // events.
    events_.clear();
    next_ = 0;
    std::size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // The search for '#' may run on into a later line or find none; taking the smaller
        // position keeps the cut within this line.
        const std::string line = text.substr(start, std::min(end, text.find('#', start)) - start);
        start = end + 1;
        // Drops the events read so far, so a script with one bad line is not played in part. It
        // returns false for the caller to pass on.
        const auto fail = [&](const std::string& why) {
            error = (source.empty() ? "line " : source + ":") + std::to_string(number) + ": " + why;
            events_.clear();
            return false;
        };
        const std::vector<std::string> fields = splitFields(line);
        if (fields.empty())
            continue;   // blank or comment
        ScriptEvent e;
        std::string why;
        if (!readFrames(fields[0], e.frame, why)) {
            // A line such as "down 1 20 30" most likely lacks its frame number, so it gets a
            // clearer message than "not a frame number".
            ScriptEvent::Kind kind;
            if (kindFromName(fields[0], kind))
                return fail("'" + fields[0] + "' needs a frame number before it");
            return fail(why);
        }
        if (e.frame < 1)
            return fail("frames count from 1, not " + fields[0]);
        if (fields.size() < 2)
            return fail("frame " + fields[0] + " has no record after it");
        if (!kindFromName(fields[1], e.kind))
            return fail("unknown record '" + printable(fields[1]) +
                        "' (down, move, up, tilt, background or foreground)");
        // Five fields are the frame, the name and three values; background and foreground have
        // just the first two.
        const std::size_t wanted = isTouch(e.kind) || e.kind == ScriptEvent::Kind::Tilt ? 5 : 2;
        const std::string form = fields[1] + (wanted > 2 ? std::string(" ") + fieldsOf(e.kind) : "");
        if (fields.size() < wanted)
            return fail("'" + fields[1] + "' needs " + fieldsOf(e.kind) + "; a field is missing");
        if (fields.size() > wanted)
            return fail("unexpected '" + printable(fields[wanted]) + "' after '" + form + "'");
        bool ok = true;
        if (isTouch(e.kind)) {
            // Read as a long and checked against the range of int before the cast below, which
            // could otherwise change the id.
            long id = 0;
            ok = readWhole(fields[2], id) && id >= INT_MIN && id <= INT_MAX && readNumber(fields[3], e.x) &&
                 readNumber(fields[4], e.y);
            e.id = static_cast<int>(id);
        } else if (e.kind == ScriptEvent::Kind::Tilt) {
            ok = readNumber(fields[2], e.x) && readNumber(fields[3], e.y) && readNumber(fields[4], e.z);
        }
        if (!ok) {
            std::string values;
            for (std::size_t i = 2; i < fields.size(); ++i)
                values += (i > 2 ? " " : "") + fields[i];
            return fail("bad values for '" + form + "': " + printable(values));
        }
        events_.push_back(e);
    }
    // Lines may stand in any order of frames. The sort has to be stable because deliver() depends
    // on the file's order within a frame.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

void InputScript::deliver(long frame, engine::Engine& engine)
{
    // Events of frames that were passed over are dropped, not delivered late: after frame 3, a
    // call for frame 5 skips those of frame 4.
    while (next_ < events_.size() && events_[next_].frame < frame)
        ++next_;
    std::size_t end = next_;
    while (end < events_.size() && events_[end].frame == frame)
        ++end;
    bool downsSent = false;
    // With down 1, move 2, down 3 in one frame, the first round sends fingers 1 and 3 together,
    // the second sends the move, and the third is skipped as already sent.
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
            // Steps back by one because the loop's own increment then lands on the first event
            // after the set.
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

void InputScript::append(const ScriptEvent& event)
{
    // A player appends for as long as the run goes: what was delivered goes, so that a long run
    // keeps only the frame at hand.
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(next_));
    next_ = 0;
    // upper_bound() places the event behind those of the same frame, so events appended for one
    // frame are delivered in the order they came.
    auto at = std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(), event,
                               [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    events_.insert(at, event);
}

namespace {

// The number with that many decimals when that reads back as the same float, else with all the
// digits a float needs, so that a replay delivers exactly what was recorded.
std::string exactText(float v, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(v));
    // 0.5 with three decimals is "0.500" and reads back equal, so it stays. A third gives "0.333",
    // which reads back as another float, so it is written again as 0.333333343.
    if (std::strtof(text, nullptr) != v)
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

} // namespace

// The fields follow the order and count that parse() expects; background and foreground end after
// the name.
void InputRecorder::write(const ScriptEvent& e)
{
    std::string line = std::to_string(e.frame) + " " + kindName(e.kind);
    if (isTouch(e.kind))
        line += " " + std::to_string(e.id) + " " + exactText(e.x, 3) + " " + exactText(e.y, 3);
    else if (e.kind == ScriptEvent::Kind::Tilt)
        line += " " + exactText(e.x, 4) + " " + exactText(e.y, 4) + " " + exactText(e.z, 4);
    file_.write(line);
}

// The '#' makes parse() skip the line, so notes can stand among the events of a record that is
// played back.
void InputRecorder::comment(const std::string& text)
{
    file_.write("# " + text);
}

} // namespace hosts
