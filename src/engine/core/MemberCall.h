// MemberCall: a member function of an engine object bound to that object, kept without heap
// allocation. Timers, actions and buttons call back through it. The function may take nothing,
// the elapsed time in seconds (timers) or the node that triggered it (buttons, call actions).
// It does not retain its target: the scheduler retains a timer's target until it is
// unscheduled; a call action and a button hold their target only while the callback runs.
#pragma once

#include "engine/core/Object.h"

#include <array>
#include <cstring>

namespace engine {

class Node;

class MemberCall {
public:
    MemberCall() = default;

    template <class T>
    MemberCall(T* target, void (T::*fn)()) : target_(target)
    {
        store(fn);
        invoke_ = [](Object* o, const Storage& s, Node*, float) { (static_cast<T*>(o)->*load<void (T::*)()>(s))(); };
    }
    template <class T>
    MemberCall(T* target, void (T::*fn)(float)) : target_(target)
    {
        store(fn);
        invoke_ = [](Object* o, const Storage& s, Node*, float dt) { (static_cast<T*>(o)->*load<void (T::*)(float)>(s))(dt); };
    }
    template <class T, class Sender>
    MemberCall(T* target, void (T::*fn)(Sender*)) : target_(target)
    {
        store(fn);
        invoke_ = [](Object* o, const Storage& s, Node* sender, float) {
            (static_cast<T*>(o)->*load<void (T::*)(Sender*)>(s))(reinterpret_cast<Sender*>(sender));
        };
        static_assert(sizeof(Sender*) == sizeof(Node*), "sender is a node or one of its bases");
    }

    explicit operator bool() const { return invoke_ != nullptr && target_ != nullptr; }
    Object* target() const { return target_; }
    void operator()(Node* sender = nullptr, float dt = 0) const { if (*this) invoke_(target_, fn_, sender, dt); }
    // The same function of the same object.
    bool operator==(const MemberCall& o) const { return target_ == o.target_ && invoke_ == o.invoke_ && fn_ == o.fn_; }
    bool sameFunction(const MemberCall& o) const { return invoke_ == o.invoke_ && fn_ == o.fn_; }

private:
    using Storage = std::array<unsigned char, 2 * sizeof(void*)>;

    template <class Fn>
    void store(Fn fn)
    {
        static_assert(sizeof(Fn) <= sizeof(Storage), "member function pointer too large");
        fn_.fill(0);
        std::memcpy(fn_.data(), &fn, sizeof fn);
    }
    template <class Fn>
    static Fn load(const Storage& s)
    {
        Fn fn;
        std::memcpy(&fn, s.data(), sizeof fn);
        return fn;
    }

    Object* target_ = nullptr;
    Storage fn_ {};
    void (*invoke_)(Object*, const Storage&, Node*, float) = nullptr;
};

} // namespace engine
