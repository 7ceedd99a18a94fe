// JniMethods: the game's calls into the Java side of the application (static methods of
// "com.velmora.jni.JavaUtils"). Without a Java VM they go to the installed PlatformServices.
#pragma once

#include <jni.h>

#include <string>

#define JAVA_UTILS_CLASS "com/velmora/jni/JavaUtils"

class JniMethods {
public:
    static void toast(const char* text, int duration);
    static void exitGame();
    static void showMoreGame();
    static void requestMusic();
    static void requestVibrator(int milliseconds);

    static jstring string2jstring(JNIEnv* env, const char* text);
};
