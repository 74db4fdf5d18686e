// JniCall: calls from the game into static void methods of the host's classes. The class and
// method are looked up afresh on every call; when either is missing the call does nothing and
// leaves no Java exception behind. Local references are released when the call object goes.
#pragma once

#include <jni.h>

#include <string>

namespace hosts {

class StaticMethod {
public:
    StaticMethod(JNIEnv* env, const char* className, const char* name, const char* signature);
    ~StaticMethod();
    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;

    bool found() const { return id_ != nullptr; }
    // Calls the method; an exception it throws is reported on the VM's error stream and cleared.
    template <class... Args>
    void call(Args... args)
    {
        env_->CallStaticVoidMethod(cls_, id_, args...);
        if (env_->ExceptionCheck())
            env_->ExceptionDescribe();
    }

private:
    JNIEnv* env_;
    jclass cls_ = nullptr;
    jmethodID id_ = nullptr;
};

// A Java string made from UTF-8 (malformed bytes become U+FFFD), released when it goes.
class JavaString {
public:
    JavaString(JNIEnv* env, const std::string& utf8);
    ~JavaString();
    JavaString(const JavaString&) = delete;
    JavaString& operator=(const JavaString&) = delete;
    jstring get() const { return string_; }

private:
    JNIEnv* env_;
    jstring string_ = nullptr;
};

// A Java string as UTF-8.
std::string fromJava(JNIEnv* env, jstring text);

} // namespace hosts
