// Actions: changes of a node over time, advanced once a frame by 1/60 s.
//
// An action of duration d ends on its advance ceil(60 · d − 10⁻⁶) and assigns its end value
// exactly then. "To" actions start from the value the node has when they first advance.
// Sequences and repeats pass leftover time on to their next child in the same advance; instant
// actions run in the advance that reaches them. A leftover within 10⁻⁶ s of zero counts as zero,
// so a child of a whole number of frames hands over at the same point whatever the rounding of
// its sum. An action object runs on one node at a time.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <initializer_list>
#include <vector>

namespace engine {

class Node;

class Action : public Object {
public:
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    double duration() const { return duration_; }
    bool isDone() const { return done_; }
    Node* target() const { return target_; }

    // Engine side: begin on a target, then advance by dt seconds; returns the time left over
    // after the action ended in this advance (0 while it goes on).
    virtual void start(Node* target);
    double advance(double dt);
    virtual void stop();                          // the action was removed before its end

protected:
    friend struct Factory;
    explicit Action(double duration) : duration_(duration) {}
    // Called once, on the first advance: "to" actions read their start value here.
    virtual void begin() {}
    // Progress 0..1 of an action with a duration (1 exactly on its last advance).
    virtual void progress(double p);
    // Advances children of composite actions; returns leftover time.
    virtual double step(double dt);
    void finish() { done_ = true; }
    void setDuration(double seconds) { duration_ = seconds; }
    bool endsAfter(double elapsed) const;         // the end rule for this duration
    double elapsed() const { return elapsed_; }

private:
    Node* target_ = nullptr;                      // the action manager retains it
    double duration_;
    double elapsed_ = 0;
    bool begun_ = false;
    bool done_ = false;
    int tag_ = -1;
};

class Sequence : public Action {
public:
    static Sequence* create(std::initializer_list<Action*> actions);
    void start(Node* target) override;
    void stop() override;

protected:
    friend struct Factory;
    explicit Sequence(std::vector<Ref<Action>> actions);
    double step(double dt) override;

private:
    std::vector<Ref<Action>> actions_;
    std::size_t current_ = 0;
};

class Spawn : public Action {
public:
    static Spawn* create(std::initializer_list<Action*> actions);
    void start(Node* target) override;
    void stop() override;

protected:
    friend struct Factory;
    explicit Spawn(std::vector<Ref<Action>> actions);
    double step(double dt) override;

private:
    std::vector<Ref<Action>> actions_;
};

class Repeat : public Action {
public:
    static Repeat* create(Action* action, unsigned times);
    static Repeat* forever(Action* action);
    void start(Node* target) override;
    void stop() override;
    unsigned completed() const { return completed_; }

protected:
    friend struct Factory;
    Repeat(Action* action, unsigned times, bool forever);
    double step(double dt) override;

private:
    Ref<Action> action_;
    unsigned times_;
    bool forever_;
    unsigned completed_ = 0;
};

class Delay : public Action {
public:
    static Delay* create(double seconds);

protected:
    friend struct Factory;
    explicit Delay(double seconds) : Action(seconds) {}
};

} // namespace engine
