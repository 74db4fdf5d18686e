#include "hosts/android/JniBridge.h"

#include "app/HostBridge.h"
#include "hosts/android/DeviceInput.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace hosts {

namespace {

JavaVM* gVm = nullptr;

bool parseInt(std::string_view text, jint& out)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// A static method of the bridge class, found by name and signature; holds the class's local
// reference while it lives.
class StaticMethod {
public:
    StaticMethod(JNIEnv* env, const BridgeMethod& method) : env_(env)
    {
        cls_ = env->FindClass(kBridgeClass);
        if (!cls_) {
            env->ExceptionClear();
            return;
        }
        id_ = env->GetStaticMethodID(cls_, method.name, method.signature);
        if (!id_)
            env->ExceptionClear();
    }
    ~StaticMethod()
    {
        if (cls_)
            env_->DeleteLocalRef(cls_);
    }
    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;

    bool found() const { return id_ != nullptr; }
    template <class... Args>
    void call(Args... args)
    {
        env_->CallStaticVoidMethod(cls_, id_, args...);
        // An exception thrown by the host's method is the host's fault; report it, go on.
        if (env_->ExceptionCheck())
            env_->ExceptionDescribe();
    }

private:
    JNIEnv* env_;
    jclass cls_ = nullptr;
    jmethodID id_ = nullptr;
};

// A Java string made from UTF-8, released when it goes.
class JavaString {
public:
    JavaString(JNIEnv* env, const std::string& utf8) : env_(env)
    {
        const std::u16string text = utf16FromUtf8(utf8);
        static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is a UTF-16 unit");
        std::basic_string<jchar> units(text.size(), 0);
        std::memcpy(units.data(), text.data(), text.size() * sizeof(jchar));
        string_ = env->NewString(units.data(), static_cast<jsize>(units.size()));
        if (!string_)
            env->ExceptionClear();
    }
    ~JavaString()
    {
        if (string_)
            env_->DeleteLocalRef(string_);
    }
    JavaString(const JavaString&) = delete;
    JavaString& operator=(const JavaString&) = delete;
    jstring get() const { return string_; }

private:
    JNIEnv* env_;
    jstring string_ = nullptr;
};

void callWithInt(JNIEnv* env, const BridgeMethod& method, const std::string& args)
{
    jint value = 0;
    if (!parseInt(args, value))
        return;
    StaticMethod m(env, method);
    if (m.found())
        m.call(value);
}

void callTipDialog(JNIEnv* env, const std::string& args)
{
    StaticMethod m(env, kShowTipDialog);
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
        StaticMethod m(env, kMoreGames);
        if (m.found())
            m.call();
    } else if (method == kShowTipDialog.name) {
        callTipDialog(env, args);
    }
}

} // namespace hosts
