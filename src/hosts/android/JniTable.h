// JniTable: everything that crosses between libgame.so and the app's Java classes, in one place.
// - natives(): the static native methods of the app's classes that this library implements, with
//   their signatures (taken from the functions' C++ types). JNI_OnLoad registers those of
//   GameRenderer, so a class whose declarations differ fails at load, not at its first call;
//   JniTestHelper.exitApp stays an exported symbol, as hosts look it up by name.
// - javaMethods(): the static Java methods the library calls, with the signatures it asks for.
// The app's test reads both and compares them with the compiled Java classes.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace hosts {

struct NativeEntry {
    const char* className;     // "kelvarin/smsPack/GameRenderer"
    const char* name;
    std::string signature;
    void* function;
    bool registered;           // by JNI_OnLoad; otherwise found by the VM through its exported name
};

struct JavaMethod {
    const char* className;
    const char* name;
    const char* signature;
};

const std::vector<NativeEntry>& natives();
const std::vector<JavaMethod>& javaMethods();

// Registers the natives of each class that the VM knows; false when a class is there but refuses
// them (its declarations differ from this library's).
bool registerNatives(JNIEnv* env);

} // namespace hosts
