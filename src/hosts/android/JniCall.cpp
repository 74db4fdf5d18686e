/*
 * Wraps a Java method lookup and a Java string in objects whose destructors drop the local
 * references they hold. Text crosses in both directions as UTF-16, so JNI's modified UTF-8 plays
 * no part.
 */
#include "hosts/android/JniCall.h"

#include "hosts/android/DeviceInput.h"

#include <cstring>

namespace hosts {

static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is a UTF-16 unit");

StaticMethod::StaticMethod(JNIEnv* env, const char* className, const char* name, const char* signature) : env_(env)
{
    cls_ = env->FindClass(className);
    if (!cls_) {
        // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared. id_ stays null, so found() tells the caller.
        env->ExceptionClear();
        return;
    }
    id_ = env->GetStaticMethodID(cls_, name, signature);
    if (!id_)
        env->ExceptionClear();
}

StaticMethod::~StaticMethod()
{
    if (cls_)
        env_->DeleteLocalRef(cls_);
}

JavaString::JavaString(JNIEnv* env, const std::string& utf8) : env_(env)
{
    const std::u16string text = utf16FromUtf8(utf8);
    std::basic_string<jchar> units(text.size(), 0);
    // jchar and char16_t are different types of one size, so the units are copied as bytes.
    std::memcpy(units.data(), text.data(), text.size() * sizeof(jchar));
    string_ = env->NewString(units.data(), static_cast<jsize>(units.size()));
    if (!string_)
        env->ExceptionClear();
}

JavaString::~JavaString()
{
    if (string_)
        env_->DeleteLocalRef(string_);
}

std::string fromJava(JNIEnv* env, jstring text)
{
    // A null reference becomes an empty string, because GetStringLength must not be given null.
    if (!text)
        return {};
    std::u16string units(static_cast<std::size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    return utf8FromUtf16(units);
}

} // namespace hosts
