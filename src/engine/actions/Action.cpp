/*
 * Time moves through these actions by advance(), which hands dt to step() until the action is done
 * and returns the part it did not use. A plain step() calls begin() once and then progress();
 * Sequence, Spawn and Repeat override it to drive their children through the children's own
 * advance(). start() must come first and resets the state, so one object can run again. stop()
 * clears the target, which Sequence and Repeat test after a child returns to learn that a callback
 * stopped them.
 */
#include "engine/actions/Action.h"

#include "engine/core/FrameTime.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kLeftoverTolerance = 1e-6;   // seconds

std::vector<Ref<Action>> collect(std::initializer_list<Action*> actions)
{
    std::vector<Ref<Action>> list;
    for (Action* a : actions)
        if (a)
            list.emplace_back(a);
    return list;
}

} // namespace

void Action::start(Node* target)
{
    target_ = target;
    elapsed_ = 0;
    // begin() runs again after a restart, so a repeated action reads its start value anew.
    begun_ = false;
    done_ = false;
}

void Action::stop()
{
    target_ = nullptr;
}

bool Action::endsAfter(double elapsed) const
{
    // A child reached by leftover time ends when its own share of time reaches its duration.
    return hasElapsed(elapsed, duration_);
}

double Action::advance(double dt)
{
    if (done_)
        return dt;
    return step(dt);
}

double Action::step(double dt)
{
    if (!begun_) {
        begun_ = true;
        begin();
    }
    elapsed_ += dt;
    if (endsAfter(elapsed_)) {
        progress(1.0);
        finish();
        // A leftover of rounding only (a whole number of frames) is none: the next child then
        // starts in the next advance, whatever way the sum of frame times rounded.
        const double left = elapsed_ - duration_;
        // With a duration of 0.025 s the second advance ends it at about 0.0333 and passes on
        // about 0.0083. A sum rounded slightly below the duration leaves a negative value, which
        // also becomes 0.
        return left < kLeftoverTolerance ? 0 : left;
    }
    progress(duration_ > 0 ? std::min(1.0, elapsed_ / duration_) : 1.0);
    return 0;
}

void Action::progress(double) {}

// Sequence ---------------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<Action*> actions)
{
    return makeAutoreleased<Sequence>(collect(actions));
}

Sequence::Sequence(std::vector<Ref<Action>> actions) : Action(0), actions_(std::move(actions))
{
    double total = 0;
    for (auto& a : actions_)
        total += a->duration();
    setDuration(total);
}

void Sequence::start(Node* target)
{
    Action::start(target);
    current_ = 0;
    // Later children start only when reached, since starting can already change the node, as
    // FadeIn does with its opacity.
    if (!actions_.empty())
        actions_[0]->start(target);
}

void Sequence::stop()
{
    if (current_ < actions_.size())
        actions_[current_]->stop();
    Action::stop();
}

double Sequence::step(double dt)
{
    double left = dt;
    bool first = true;
    while (current_ < actions_.size()) {
        Action& child = *actions_[current_];
        // A child reached by leftover time advances by what is left, however small; an instant
        // child runs in the advance that reaches it.
        if (!first && left <= 0 && child.duration() > 0)
            break;
        first = false;
        left = child.advance(left);
        if (!child.isDone())
            return 0;
        if (!target())   // a child's callback stopped this sequence
            return 0;
        if (++current_ < actions_.size())
            actions_[current_]->start(target());
    }
    if (current_ >= actions_.size()) {
        // An empty sequence also ends here, on its first advance, with all of dt left.
        finish();
        return left;
    }
    return 0;
}

// Spawn ------------------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<Action*> actions)
{
    return makeAutoreleased<Spawn>(collect(actions));
}

Spawn::Spawn(std::vector<Ref<Action>> actions) : Action(0), actions_(std::move(actions))
{
    double longest = 0;
    for (auto& a : actions_)
        longest = std::max(longest, a->duration());
    setDuration(longest);
}

void Spawn::start(Node* target)
{
    Action::start(target);
    for (auto& a : actions_)
        a->start(target);
}

void Spawn::stop()
{
    for (auto& a : actions_)
        if (!a->isDone())
            a->stop();
    Action::stop();
}

double Spawn::step(double dt)
{
    double left = dt;
    bool all = true;
    for (auto& a : actions_) {
        if (a->isDone())
            continue;
        // The smallest leftover belongs to the child that ends last: children of 0.02 and 0.03 s
        // both end on the second advance with about 0.0133 and 0.0033 left, and 0.0033 is
        // returned.
        left = std::min(left, a->advance(dt));
        all = all && a->isDone();
    }
    if (!all)
        return 0;
    finish();
    return left;
}

// Repeat -----------------------------------------------------------------------------------------

Repeat* Repeat::create(Action* action, unsigned times)
{
    return makeAutoreleased<Repeat>(action, times, false);
}

Repeat* Repeat::forever(Action* action)
{
    return makeAutoreleased<Repeat>(action, 0u, true);
}

Repeat::Repeat(Action* action, unsigned times, bool forever)
    : Action(0), action_(action), times_(times), forever_(forever)
{
    // A forever repeat keeps duration 0, so a Sequence adds nothing for it and advances it as soon
    // as it is reached.
    if (action_ && !forever_)
        setDuration(action_->duration() * times_);
}

void Repeat::start(Node* target)
{
    Action::start(target);
    completed_ = 0;
    if (action_ && (forever_ || times_ > 0))
        action_->start(target);
}

void Repeat::stop()
{
    if (action_ && !action_->isDone())
        action_->stop();
    Action::stop();
}

double Repeat::step(double dt)
{
    if (!action_ || (!forever_ && times_ == 0)) {
        finish();
        return dt;
    }
    double left = dt;
    // An inner action of no duration completes once per advance, never in an endless loop.
    const bool instant = action_->duration() <= 0 && !action_->isDone();
    // Three repeats of 0.01 s: the first advance completes one and gives the restarted action the
    // remaining 0.0067. The second brings that to 0.0233, completes it, spends 0.01 of the 0.0133
    // left on the third and returns about 0.0033.
    for (;;) {
        left = action_->advance(left);
        if (!action_->isDone() || !target())
            return 0;
        ++completed_;
        if (!forever_ && completed_ >= times_) {
            finish();
            return left;
        }
        action_->start(target());
        // An instant action leaves the loop here and its leftover is dropped, so three repeats of
        // it take three advances.
        if (instant || left <= 0)
            return 0;
    }
}

Delay* Delay::create(double seconds)
{
    return makeAutoreleased<Delay>(seconds);
}

} // namespace engine
