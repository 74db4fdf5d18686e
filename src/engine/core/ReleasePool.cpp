#include "engine/core/ReleasePool.h"

#include "engine/core/Object.h"

namespace engine {

ReleasePool& ReleasePool::shared()
{
    static ReleasePool pool;
    return pool;
}

void ReleasePool::add(Object* object)
{
    objects_.push_back(object);
}

void ReleasePool::drain()
{
    // Destructors may autorelease more objects; those are drained in the same call.
    while (!objects_.empty()) {
        draining_.swap(objects_);
        for (Object* object : draining_)
            object->release();
        draining_.clear();
    }
}

} // namespace engine
