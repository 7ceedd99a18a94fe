/*
 * Holds the process-wide Java VM pointer and builds on it to get the calling thread's JNIEnv, look
 * up static methods and create Java strings. setJavaVM must run first: until then getEnv returns
 * null and method lookup fails.
 */
#include "engine/JniHelper.h"

#include <atomic>

#include "engine/Log.h"

namespace engine {

namespace {
std::atomic<JavaVM*> javaVM{nullptr};
}

void JniHelper::setJavaVM(JavaVM* vm)
{
    javaVM = vm;
}

JavaVM* JniHelper::getJavaVM()
{
    return javaVM;
}

JNIEnv* JniHelper::getEnv()
{
    JavaVM* vm = javaVM;
    if (!vm) return nullptr;
    void* env = nullptr;
    jint state = vm->GetEnv(&env, JNI_VERSION_1_4);
    // A native thread unknown to the VM has no JNIEnv until it is attached.
    if (state == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
            logAt(LogLevel::Error, "JniHelper: cannot attach the thread to the Java VM");
            return nullptr;
        }
    } else if (state != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature)
{
    JNIEnv* env = getEnv();
    if (!env || !className || !methodName || !signature) return false;
    jclass classID = env->FindClass(className);
    if (!classID) {
        // The failed lookup leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        env->ExceptionClear();
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (!methodID) {
        env->ExceptionClear();
        env->DeleteLocalRef(classID);
        return false;
    }
    // Filled in on success alone. classID is a local reference that passes to the caller, and env
    // belongs to this thread.
    info.env = env;
    info.classID = classID;
    info.methodID = methodID;
    return true;
}

jstring JniHelper::newStringUTF8(JNIEnv* env, const std::string& text)
{
    if (!env) return nullptr;
    jclass stringClass = env->FindClass("java/lang/String");
    // Decoding from bytes accepts standard UTF-8; NewStringUTF expects the modified form, which
    // differs for zero and for characters beyond U+FFFF.
    jmethodID constructor = env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V");
    jbyteArray bytes = env->NewByteArray(static_cast<jsize>(text.size()));
    env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()), reinterpret_cast<const jbyte*>(text.data()));
    jstring charset = env->NewStringUTF("utf-8");
    auto result = static_cast<jstring>(env->NewObject(stringClass, constructor, bytes, charset));
    // Freed by hand because a long-running native caller would otherwise pile up local references.
    env->DeleteLocalRef(charset);
    env->DeleteLocalRef(bytes);
    env->DeleteLocalRef(stringClass);
    return result;
}

} // namespace engine
