/*
 * Forwards the game's requests to static Java methods or, when there is no Java VM, to the
 * installed PlatformServices, and to the log when that is absent too. Calls without arguments
 * share callVoid; those with arguments repeat its steps themselves: check for the VM, look up the
 * method, call it, drop the local references. A failed lookup is logged and the request dropped,
 * without turning to PlatformServices.
 */
#include "platform/JniMethods.h"

#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "platform/PlatformServices.h"

namespace {

// Finds the static method, or logs `missing` and reports false.
bool findMethod(engine::JniMethodInfo& info, const char* name, const char* signature, const char* missing)
{
    if (engine::JniHelper::getStaticMethodInfo(info, JAVA_UTILS_CLASS, name, signature)) return true;
    engine::log("%s", missing);
    return false;
}

bool hasJava()
{
    return engine::JniHelper::getJavaVM() != nullptr;
}

} // namespace

jstring JniMethods::string2jstring(JNIEnv* env, const char* text)
{
    // Null text becomes an empty string, so the helper is not handed a null pointer.
    return engine::JniHelper::newStringUTF8(env, text ? text : "");
}

void JniMethods::toast(const char* text, int duration)
{
    if (!hasJava()) {
        if (PlatformServices* services = PlatformServices::installed()) services->toast(text ? text : "", duration);
        else engine::log("toast: %s", text ? text : "");
        return;
    }
    engine::JniMethodInfo info;
    // The signature must match the Java declaration exactly, here a String and an int returning
    // void, or the lookup fails.
    if (!findMethod(info, "toast", "(Ljava/lang/String;I)V", "JniMethods: no method toast(String str, int time)")) return;
    jstring message = string2jstring(info.env, text);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, message, static_cast<jint>(duration));
    // Local references otherwise last until control returns to Java, so repeated calls would fill
    // the limited reference table.
    info.env->DeleteLocalRef(message);
    info.env->DeleteLocalRef(info.classID);
}

namespace {

// The fallback runs only with a non-null services pointer, so the lambdas passed in need no check
// of their own.
template <typename Fallback>
void callVoid(const char* name, const char* missing, Fallback fallback)
{
    if (!engine::JniHelper::getJavaVM()) {
        if (PlatformServices* services = PlatformServices::installed()) fallback(services);
        else engine::log("%s: no platform services", name);
        return;
    }
    engine::JniMethodInfo info;
    if (!findMethod(info, name, "()V", missing)) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    info.env->DeleteLocalRef(info.classID);
}

} // namespace

void JniMethods::exitGame()
{
    callVoid("exitGame", "JniMethods: no method exitGame()", [](PlatformServices* s) { s->confirmExit(); });
}

void JniMethods::showMoreGame()
{
    callVoid("showMoreGame", "JniMethods: no method showMoreGame()", [](PlatformServices* s) { s->showMoreGames(); });
}

// Returns no value: the preference arrives separately through the giveMusicOn entry point, which
// sets both MusicHelper switches.
void JniMethods::requestMusic()
{
    callVoid("requestMusic", "JniMethods: no method requestMusic()", [](PlatformServices* s) { s->requestMusic(); });
}

void JniMethods::requestVibrator(int milliseconds)
{
    if (!hasJava()) {
        if (PlatformServices* services = PlatformServices::installed()) services->vibrate(milliseconds);
        else engine::log("vibrate %d ms", milliseconds);
        return;
    }
    engine::JniMethodInfo info;
    if (!findMethod(info, "requestVibrator", "(I)V", "JniMethods: no method requestVibrator(int milliseconds)")) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(milliseconds));
    info.env->DeleteLocalRef(info.classID);
}
