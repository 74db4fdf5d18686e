// Ref<T>: the owning handle for engine objects in C++ code. Raw pointers never own.
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// A non-null Ref accounts for one reference of its object: copying retains, moving passes the
// reference on, destruction releases. Building one from a raw pointer adds a reference and does
// not take over the caller's.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : p_(object) { if (p_) p_->retain(); }
    Ref(const Ref& other) : Ref(other.p_) {}
    Ref(Ref&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}
    ~Ref() { if (p_) p_->release(); }

    // The parameter already holds the new reference, and its destructor drops the old one after
    // the swap, so assigning a Ref to itself cannot delete the object midway.
    Ref& operator=(Ref other) noexcept { std::swap(p_, other.p_); return *this; }

    void reset(T* object = nullptr) { Ref(object).swap(*this); }
    void swap(Ref& other) noexcept { std::swap(p_, other.p_); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.p_ == b.p_; }
    friend bool operator!=(const Ref& a, const Ref& b) { return a.p_ != b.p_; }
    friend bool operator==(const Ref& a, const T* b) { return a.p_ == b; }
    friend bool operator!=(const Ref& a, const T* b) { return a.p_ != b; }

private:
    T* p_ = nullptr;
};

} // namespace engine
