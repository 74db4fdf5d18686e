// JniSignature: the JNI type signature of a native entry point, read off its C++ type, so that the
// registration table cannot claim one signature while the function takes another.
#pragma once

#include <jni.h>

#include <string>

namespace hosts {

template <class T>
struct JniCode;
template <> struct JniCode<void> { static constexpr const char* value = "V"; };
template <> struct JniCode<jboolean> { static constexpr const char* value = "Z"; };
template <> struct JniCode<jint> { static constexpr const char* value = "I"; };
template <> struct JniCode<jlong> { static constexpr const char* value = "J"; };
template <> struct JniCode<jfloat> { static constexpr const char* value = "F"; };
template <> struct JniCode<jstring> { static constexpr const char* value = "Ljava/lang/String;"; };
template <> struct JniCode<jintArray> { static constexpr const char* value = "[I"; };
template <> struct JniCode<jfloatArray> { static constexpr const char* value = "[F"; };

// "(IIZ)V" for void f(JNIEnv*, jclass, jint, jint, jboolean): a static native method's signature.
template <class R, class... Args>
std::string jniSignature(R (*)(JNIEnv*, jclass, Args...))
{
    return "(" + (std::string() + ... + JniCode<Args>::value) + ")" + JniCode<R>::value;
}

} // namespace hosts
