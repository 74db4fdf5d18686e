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
