// Scheduler: the per-frame steps and interval timers of every node.
//
// Steps run in the order they were scheduled, then timers in the order they were scheduled. A
// timer of interval i fires for the n-th time on its advance ceil(60 · n · i − 10⁻⁶), at most once
// a frame; a one-shot timer of delay d on advance ceil(60 · d − 10⁻⁶), i and d taken to the
// nearest microsecond and the advances counted in integers. An entry advances only while
// its node is running and not paused, and first in the frame after it became active. Scheduling a
// function already scheduled on that node only updates its interval.
#pragma once

#include "engine/core/MemberCall.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    void scheduleUpdate(Node* node);
    void unscheduleUpdate(Node* node);
    void schedule(Node* node, const MemberCall& call, float interval, bool once);
    void unschedule(Node* node, const MemberCall& call);
    void unscheduleAll(Node* node);
    bool isScheduled(const Node* node, const MemberCall& call) const;
    bool hasUpdate(const Node* node) const;

    // A node (re)entered the running scene in the current frame: its entries start next frame.
    void nodeEntered(Node* node, unsigned long frame);

    void advance(unsigned long frame);      // step 3 of frame number `frame`
    void clear();

private:
    struct Entry {
        Ref<Node> node;
        MemberCall call;          // empty for a per-frame step
        long long intervalMicros = 0;
        bool once = false;
        bool dead = false;
        unsigned long activeFrom = 0;
        unsigned long advances = 0;
        unsigned long fired = 0;
        unsigned long lastFired = 0;   // the advance of the last firing
    };
    void runList(std::vector<Entry>& list, unsigned long frame, bool steps);
    void compact(std::vector<Entry>& list);
    unsigned long activeFrame() const;

    std::vector<Entry> steps_;
    std::vector<Entry> timers_;
    std::vector<Entry> graveyard_;     // reused, so that steady frames allocate nothing
    int running_ = 0;                  // nesting of advance(), to defer compaction
};

} // namespace engine
