// ReleasePool: references handed over with autorelease(), dropped together when the pool drains
// (the engine drains it at the end of every frame). Factories hand their new object's first
// reference here; a removed node and a replaced scene hand over their owner's reference, so
// nothing is destroyed inside the frame that let it go.
#pragma once

#include <vector>

namespace engine {

class Object;

class ReleasePool {
public:
    static ReleasePool& shared();      // the engine's one pool

    void add(Object* object);          // takes over one reference of object
    void drain();                      // releases every reference taken, in the order added
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Object*> objects_;
    std::vector<Object*> draining_;    // reused so that a drain allocates nothing in steady state
};

} // namespace engine
