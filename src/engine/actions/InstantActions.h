// Actions without duration: they run in the advance that reaches them.
#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"
#include "engine/core/MemberCall.h"

#include <functional>

namespace engine {

class Node;

// Calls a member function (optionally given the node the action runs on). Its object is held
// weakly, and only while the call runs: a call whose object is gone, or is a node that has left
// the running scene, is not made, and a node may keep a repeating call on itself in a member
// without a reference cycle.
class Call : public Action {
public:
    static Call* create(const MemberCall& call);
    static Call* create(std::function<void(Node*)> fn);
protected:
    friend struct Factory;
    explicit Call(const MemberCall& call);
    explicit Call(std::function<void(Node*)> fn);
    void progress(double p) override;
    MemberCall call_;
    WeakRef<Object> callTarget_;
    std::function<void(Node*)> fn_;
};

class Show : public Action {
public:
    static Show* create();
protected:
    friend struct Factory;
    Show() : Action(0) {}
    void progress(double p) override;
};

class Hide : public Action {
public:
    static Hide* create();
protected:
    friend struct Factory;
    Hide() : Action(0) {}
    void progress(double p) override;
};

class Place : public Action {
public:
    static Place* create(const Point& position);
protected:
    friend struct Factory;
    explicit Place(const Point& p) : Action(0), position_(p) {}
    void progress(double p) override;
    Point position_;
};

} // namespace engine
