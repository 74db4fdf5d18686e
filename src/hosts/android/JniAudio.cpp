/*
 * Turns each audio operation into a call of a static Java method, described by a name and
 * signature pair. Operations with a file path go through callWithPath, which makes the Java string
 * first; the others go through callAudio. Both fetch the calling thread's environment and give up
 * quietly if the thread is not attached or the method is missing.
 */
#include "hosts/android/JniAudio.h"

#include "hosts/android/JniBridge.h"
#include "hosts/android/JniCall.h"

namespace hosts {

namespace {

template <class... Args>
void callAudio(const BridgeMethod& method, Args... args)
{
    JNIEnv* env = JniBridge::env();
    if (!env)
        return;
    StaticMethod m(env, kAudioClass, method.name, method.signature);
    if (m.found())
        m.call(args...);
}

template <class... Args>
void callWithPath(const BridgeMethod& method, const std::string& path, Args... args)
{
    JNIEnv* env = JniBridge::env();
    if (!env)
        return;
    StaticMethod m(env, kAudioClass, method.name, method.signature);
    if (!m.found())
        return;
    // Made only once the method is found, and kept alive until the call returns. A null string
    // skips the call.
    JavaString jpath(env, path);
    if (jpath.get())
        m.call(jpath.get(), args...);
}

jboolean javaBool(bool value)
{
    return static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE);
}

} // namespace

const char* const kAudioClass = "kelvarin/smsPack/GameAudio";

// Arguments pass through C varargs unchecked, so each call must match its signature: playMusic
// takes a String, then a boolean (Z), and returns void (V).
const BridgeMethod kAudioPreload {"preload", "(Ljava/lang/String;)V"};
const BridgeMethod kAudioPlayMusic {"playMusic", "(Ljava/lang/String;Z)V"};
const BridgeMethod kAudioStopMusic {"stopMusic", "(Z)V"};
const BridgeMethod kAudioPauseMusic {"pauseMusic", "()V"};
const BridgeMethod kAudioResumeMusic {"resumeMusic", "()V"};
const BridgeMethod kAudioRewindMusic {"rewindMusic", "()V"};
const BridgeMethod kAudioPlayEffect {"playEffect", "(Ljava/lang/String;)V"};
const BridgeMethod kAudioEnd {"end", "()V"};

void JniAudio::doPreload(const std::string& path)
{
    callWithPath(kAudioPreload, path);
}

void JniAudio::doPlay(const std::string& path, bool loop)
{
    callWithPath(kAudioPlayMusic, path, javaBool(loop));
}

void JniAudio::doStop(bool release)
{
    callAudio(kAudioStopMusic, javaBool(release));
}

void JniAudio::doPause()
{
    callAudio(kAudioPauseMusic);
}

void JniAudio::doResume()
{
    callAudio(kAudioResumeMusic);
}

void JniAudio::doRewind()
{
    callAudio(kAudioRewindMusic);
}

void JniAudio::doEffect(const std::string& path)
{
    callWithPath(kAudioPlayEffect, path);
}

void JniAudio::doEnd()
{
    callAudio(kAudioEnd);
}

} // namespace hosts
