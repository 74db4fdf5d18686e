/*
 * Lists the Java methods the library calls and hands the VM the native functions it implements.
 * The list is built once from the bridge and audio method constants; registration walks natives()
 * twice, first to collect class names, then to gather each class's methods.
 */
#include "hosts/android/JniTable.h"

#include "app/HostBridge.h"
#include "hosts/android/JniAudio.h"

#include <cstring>

namespace hosts {

const std::vector<JavaMethod>& javaMethods()
{
    static const std::vector<JavaMethod> methods = [] {
        std::vector<JavaMethod> all;
        for (const BridgeMethod* m : {&kSetSMS, &kMoreGames, &kShowTipDialog, &kQuitGame})
            all.push_back({kBridgeClass, m->name, m->signature});
        for (const BridgeMethod* m : {&kAudioPreload, &kAudioPlayMusic, &kAudioStopMusic, &kAudioPauseMusic,
                                      &kAudioResumeMusic, &kAudioRewindMusic, &kAudioPlayEffect, &kAudioEnd})
            all.push_back({kAudioClass, m->name, m->signature});
        return all;
    }();
    return methods;
}

bool registerNatives(JNIEnv* env)
{
    std::vector<const char*> classes;
    for (const NativeEntry& e : natives())
        if (e.registered && (classes.empty() || std::strcmp(classes.back(), e.className) != 0))
            classes.push_back(e.className);
    for (const char* className : classes) {
        jclass cls = env->FindClass(className);
        if (!cls) {
            // A VM without the class (a bare test VM) uses the exported names instead.
            env->ExceptionClear();
            continue;
        }
        std::vector<JNINativeMethod> methods;
        // The array borrows its name and signature pointers from natives(), so those entries must
        // outlive the RegisterNatives call.
        for (const NativeEntry& e : natives())
            if (e.registered && std::strcmp(e.className, className) == 0)
                methods.push_back({const_cast<char*>(e.name), const_cast<char*>(e.signature.c_str()), e.function});
        const bool ok = env->RegisterNatives(cls, methods.data(), static_cast<jint>(methods.size())) == JNI_OK;
        if (!ok)
            env->ExceptionDescribe();
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        // Stops at the first refusal; classes registered before it stay registered.
        if (!ok)
            return false;
    }
    return true;
}

} // namespace hosts
