// Singleton<T>: a base that supplies one instance of T, made on first use and kept until the
// process ends.
#pragma once

template <class T>
class Singleton {
public:
    static T* instance()
    {
        static T object;
        return &object;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;
};
