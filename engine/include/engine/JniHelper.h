// JniHelper: keeps the Java VM that loaded the library and calls static Java methods from
// native code (any thread: the current thread is attached on demand).
#pragma once

#include <jni.h>

#include <string>

namespace engine {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The current thread's environment, attaching the thread when needed; null without a VM.
    static JNIEnv* getEnv();

    // Looks up a static method; false (with the Java exception cleared) when the class or
    // the method is missing or there is no VM. The caller deletes info.classID as a local ref.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);

    // A Java string built from the text's bytes with the charset "utf-8" (so any valid
    // UTF-8, including characters outside the basic plane, arrives intact).
    static jstring newStringUTF8(JNIEnv* env, const std::string& text);
};

} // namespace engine
