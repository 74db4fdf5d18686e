/*
 * Turns a host command, given as a method name and one argument string, into a static Java call.
 * hostCommand compares the name with the known bridge methods and picks the way to read the
 * arguments: a whole integer, nothing, or a title and a message. An unknown name does nothing.
 * setVm has to run first, since env() reaches the calling thread's environment through the stored
 * VM.
 */
#include "hosts/android/JniBridge.h"

#include "app/HostBridge.h"
#include "hosts/android/JniCall.h"

#include <charconv>
#include <string_view>

namespace hosts {

namespace {

JavaVM* gVm = nullptr;

bool parseInt(std::string_view text, jint& out)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character that is no digit, so the end is checked too: "12" is
    // taken, "12a" and an empty string are refused.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

void callWithInt(JNIEnv* env, const BridgeMethod& method, const std::string& args)
{
    jint value = 0;
    if (!parseInt(args, value))
        return;
    StaticMethod m(env, kBridgeClass, method.name, method.signature);
    if (m.found())
        m.call(value);
}

void callTipDialog(JNIEnv* env, const std::string& args)
{
    StaticMethod m(env, kBridgeClass, kShowTipDialog.name, kShowTipDialog.signature);
    if (!m.found())
        return;
    const auto [title, message] = splitTipDialogArgs(args);
    JavaString jtitle(env, title);
    JavaString jmessage(env, message);
    if (jtitle.get() && jmessage.get())
        m.call(jtitle.get(), jmessage.get());
}

} // namespace

void JniBridge::setVm(JavaVM* vm)
{
    gVm = vm;
}

JavaVM* JniBridge::vm()
{
    return gVm;
}

JNIEnv* JniBridge::env()
{
    if (!gVm)
        return nullptr;
    void* env = nullptr;
    // GetEnv does not attach the thread, so on an unattached one this gives null and the callers
    // drop their call.
    if (gVm->GetEnv(&env, JNI_VERSION_1_4) != JNI_OK)
        return nullptr;
    return static_cast<JNIEnv*>(env);
}

void JniBridge::hostCommand(const std::string& method, const std::string& args)
{
    JNIEnv* env = JniBridge::env();
    if (!env)
        return;
    if (method == kSetSMS.name) {
        callWithInt(env, kSetSMS, args);
    } else if (method == kQuitGame.name) {
        callWithInt(env, kQuitGame, args);
    } else if (method == kMoreGames.name) {
        StaticMethod m(env, kBridgeClass, kMoreGames.name, kMoreGames.signature);
        if (m.found())
            m.call();
    } else if (method == kShowTipDialog.name) {
        callTipDialog(env, args);
    }
}

} // namespace hosts
