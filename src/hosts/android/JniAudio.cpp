/*
 * Forwards each audio operation to a static Java method, found by name and signature at the time
 * of the call. Operations without a path go through callAudio and those with only a path through
 * callWithPath, while doPlay takes the same steps itself because it passes a path and a flag. When
 * the thread has no JNI environment, or the method or the string cannot be had, the operation is
 * dropped silently.
 */
#include "hosts/android/JniAudio.h"

#include "hosts/android/JniBridge.h"
#include "hosts/android/JniCall.h"

namespace hosts {

namespace {

const char* const kAudioClass = "kelvarin/smsPack/GameAudio";

// The argument types must match the signature string, because JNI takes them as C varargs and does
// not check them.
template <class... Args>
void callAudio(const char* name, const char* signature, Args... args)
{
    JNIEnv* env = JniBridge::env();
    if (!env)
        return;
    StaticMethod m(env, kAudioClass, name, signature);
    if (m.found())
        m.call(args...);
}

void callWithPath(const char* name, const char* signature, const std::string& path)
{
    JNIEnv* env = JniBridge::env();
    if (!env)
        return;
    StaticMethod m(env, kAudioClass, name, signature);
    if (!m.found())
        return;
    // Made only once the method is known to exist; the reference lasts to the end of the function
    // and so outlives the call.
    JavaString jpath(env, path);
    if (jpath.get())
        m.call(jpath.get());
}

} // namespace

void JniAudio::doPreload(const std::string& path)
{
    callWithPath("preload", "(Ljava/lang/String;)V", path);
}

void JniAudio::doPlay(const std::string& path, bool loop)
{
    JNIEnv* env = JniBridge::env();
    if (!env)
        return;
    StaticMethod m(env, kAudioClass, "playMusic", "(Ljava/lang/String;Z)V");
    if (!m.found())
        return;
    JavaString jpath(env, path);
    if (jpath.get())
        m.call(jpath.get(), static_cast<jboolean>(loop ? JNI_TRUE : JNI_FALSE));
}

void JniAudio::doStop(bool release)
{
    callAudio("stopMusic", "(Z)V", static_cast<jboolean>(release ? JNI_TRUE : JNI_FALSE));
}

void JniAudio::doPause()
{
    callAudio("pauseMusic", "()V");
}

void JniAudio::doResume()
{
    callAudio("resumeMusic", "()V");
}

void JniAudio::doRewind()
{
    callAudio("rewindMusic", "()V");
}

void JniAudio::doEffect(const std::string& path)
{
    callWithPath("playEffect", "(Ljava/lang/String;)V", path);
}

void JniAudio::doEnd()
{
    callAudio("end", "()V");
}

} // namespace hosts
