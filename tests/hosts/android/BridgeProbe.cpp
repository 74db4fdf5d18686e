// The test's native half: makes the game's bridge calls from inside the VM, as a screen would.
#include "app/HostBridge.h"

#include <jni.h>

extern "C" JNIEXPORT void JNICALL Java_JniGameTest_sendBridgeCalls(JNIEnv*, jclass)
{
    setSMS(kHostPlay);
    MoreGames();
    // CJK, an emoji beyond the basic plane and a byte that is no UTF-8.
    showTipDialog("Tip", "Gold: \xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x98\x80 \xff!");
    QuitGame(1);
    setSMS(kHostPause);
    MoreGames();
}

// Many bridge calls inside one native call: a local reference kept by any of them would pile up
// past the VM's checked capacity.
extern "C" JNIEXPORT void JNICALL Java_JniGameTest_sendManyBridgeCalls(JNIEnv*, jclass, jint count)
{
    for (jint i = 0; i < count; ++i) {
        showTipDialog("Tip", "again");
        setSMS(kHostMoreGames);
    }
}
