// JniBridge: the game's host commands, carried to the static methods of the host's bridge class
// in the VM that loaded the library.
#pragma once

#include "engine/core/Platform.h"

#include <jni.h>

namespace hosts {

class JniBridge : public engine::HostCommandSink {
public:
    static void setVm(JavaVM* vm);     // from JNI_OnLoad
    static JavaVM* vm();
    static JNIEnv* env();              // the calling thread's, null when it is not attached

    // Looks the method up afresh on every call; a missing class or method does nothing.
    void hostCommand(const std::string& method, const std::string& args) override;
};

} // namespace hosts
