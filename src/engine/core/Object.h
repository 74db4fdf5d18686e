// Object: the base of every engine object, with an intrusive reference count.
//
// A new object starts with one reference, owned by whoever made it. Factories hand that reference
// to the release pool (autorelease), which drops it at the end of the frame; whoever keeps the
// object retains it, usually through Ref<T> or by adding it to a parent. A WeakRef<T> points at
// an object without keeping it: it reads null once the object is gone.
#pragma once

#include <memory>

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void retain() { ++refs_; }                // take one more reference
    void release();                           // drop one reference; the last one deletes
    Object* autorelease();                    // hand one reference to the release pool
    int refCount() const { return refs_; }    // references held, the pool's included

protected:
    Object() = default;
    virtual ~Object();

private:
    template <class T>
    friend class WeakRef;
    // Made when the first weak reference is taken; false once the object is destroyed.
    const std::shared_ptr<bool>& aliveFlag();

    int refs_ = 1;
    std::shared_ptr<bool> alive_;
};

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    explicit WeakRef(T* object) : object_(object), alive_(object ? object->aliveFlag() : nullptr) {}
    T* get() const { return alive_ && *alive_ ? object_ : nullptr; }   // null once it is gone

private:
    T* object_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

// Makes objects whose constructors are protected: a class lets its factories use this by
// declaring `friend struct engine::Factory;`.
struct Factory {
    template <class T, class... Args>
    static T* make(Args&&... args)
    {
        T* object = new T(static_cast<Args&&>(args)...);
        object->autorelease();
        return object;
    }
};

// Makes a T, hands its first reference to the release pool and returns it: the one way to make a
// counted object. Code that builds an object before handing it out holds it in a Ref meanwhile;
// if it gives up, the pool's reference frees the object at the drain.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args)
{
    return Factory::make<T>(static_cast<Args&&>(args)...);
}

} // namespace engine
