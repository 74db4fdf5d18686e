/*
 * Keeps two lists, per-frame steps and interval timers, and runs both on each call of advance.
 * Scheduling adds an entry that starts in the next frame. Unscheduling marks the entry dead, and
 * dead entries are swept out at once when no run is in progress, otherwise when the outermost
 * advance ends. That delay keeps list indexes steady while callbacks schedule and unschedule.
 * Timers count frames in integers instead of summing float time, so they do not drift.
 */
#include "engine/scene/Scheduler.h"

#include "engine/core/CompactDead.h"
#include "engine/core/FrameTime.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeRuntime.h"

namespace engine {

unsigned long Scheduler::activeFrame() const
{
    // Inside frame 7 the number is 7, and between frames it is the count already run, so either
    // way the sum names the next frame.
    return NodeRuntime::current().frameNumber() + 1;
}

void Scheduler::scheduleUpdate(Node* node)
{
    for (Entry& e : steps_)
        if (!e.dead && e.node == node)
            return;
    Entry entry;
    entry.node = node;
    entry.activeFrom = activeFrame();
    steps_.push_back(std::move(entry));
}

void Scheduler::unscheduleUpdate(Node* node)
{
    for (Entry& e : steps_)
        if (!e.dead && e.node == node) {
            e.dead = true;
            if (!running_)
                compact(steps_);
            return;
        }
}

void Scheduler::schedule(Node* node, const MemberCall& call, float interval, bool once)
{
    // A match keeps its advances and fired counts, so a new interval does not restart the count. A
    // dead match is passed over and a fresh entry is added.
    for (Entry& e : timers_)
        if (!e.dead && e.node == node && e.call == call) {
            e.intervalMicros = toMicroseconds(interval);
            e.once = once;
            return;
        }
    Entry entry;
    entry.node = node;
    entry.call = call;
    entry.intervalMicros = toMicroseconds(interval);
    entry.once = once;
    entry.activeFrom = activeFrame();
    timers_.push_back(std::move(entry));
}

void Scheduler::unschedule(Node* node, const MemberCall& call)
{
    for (Entry& e : timers_)
        if (!e.dead && e.node == node && e.call == call)
            e.dead = true;
    if (!running_)
        compact(timers_);
}

void Scheduler::unscheduleAll(Node* node)
{
    for (auto* list : {&steps_, &timers_}) {
        for (Entry& e : *list)
            if (e.node == node)
                e.dead = true;
        if (!running_)
            compact(*list);
    }
}

bool Scheduler::isScheduled(const Node* node, const MemberCall& call) const
{
    for (const Entry& e : timers_)
        if (!e.dead && e.node.get() == node && e.call == call)
            return true;
    return false;
}

bool Scheduler::hasUpdate(const Node* node) const
{
    for (const Entry& e : steps_)
        if (!e.dead && e.node.get() == node)
            return true;
    return false;
}

void Scheduler::nodeEntered(Node* node, unsigned long frame)
{
    // The start is only pushed later, never brought forward.
    for (auto* list : {&steps_, &timers_})
        for (Entry& e : *list)
            if (e.node == node && e.activeFrom < frame + 1)
                e.activeFrom = frame + 1;
}

void Scheduler::advance(unsigned long frame)
{
    ++running_;
    runList(steps_, frame, true);
    // A timer added by a step is already in the list here; its activeFrom holds it back until the
    // next frame.
    runList(timers_, frame, false);
    --running_;
    if (!running_) {
        compact(steps_);
        compact(timers_);
    }
}

void Scheduler::runList(std::vector<Entry>& list, unsigned long frame, bool steps)
{
    const float dt = static_cast<float>(kFrameSeconds);
    // Entries added while running are active from the next frame; the index walk tolerates
    // the vector growing.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = list[i];
        if (e.dead || frame < e.activeFrom || !e.node->canAdvance())
            continue;
        ++e.advances;
        unsigned long elapsedFrames = 1;
        if (!steps) {
            // With an interval of 0.025 s, which is 1.5 frames, firings fall due on advances 2, 3
            // and 5, so elapsedFrames is 2, 1 and 2.
            if (e.advances < framesForMicroseconds(e.intervalMicros, e.once ? 1 : e.fired + 1))
                continue;
            ++e.fired;
            elapsedFrames = e.advances - e.lastFired;
            e.lastFired = e.advances;
            if (e.once)
                e.dead = true;
        }
        // Keep the node and the call alive through the callback, which may unschedule itself or
        // remove its node.
        Ref<Node> hold = e.node;
        // The callback may grow the list and move its entries, so e is not used past this point.
        const MemberCall call = e.call;
        if (steps)
            hold->update(dt);
        else
            call(hold.get(), dt * static_cast<float>(elapsedFrames));
    }
}

void Scheduler::compact(std::vector<Entry>& list)
{
    compactDead(list, graveyard_, running_);
}

void Scheduler::clear()
{
    // Release outside the vectors: destructors may call back into the scheduler.
    std::vector<Entry> steps, timers;
    steps.swap(steps_);
    timers.swap(timers_);
}

} // namespace engine
