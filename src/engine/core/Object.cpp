/*
 * Deletes an object at its last release; autorelease() leaves one release to the pool.
 */
#include "engine/core/Object.h"

#include "engine/core/ReleasePool.h"

namespace engine {

void Object::release()
{
    if (--refs_ == 0)
        delete this;
}

Object* Object::autorelease()
{
    ReleasePool::shared().add(this);
    return this;
}

} // namespace engine
