/*
 * Counts references down to deletion, and tells weak references of it through a shared flag that
 * outlives the object.
 */
#include "engine/core/Object.h"

#include "engine/core/ReleasePool.h"

namespace engine {

Object::~Object()
{
    if (alive_)
        *alive_ = false;
}

const std::shared_ptr<bool>& Object::aliveFlag()
{
    if (!alive_)
        alive_ = std::make_shared<bool>(true);
    return alive_;
}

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
