package com.velmora.jni;

/** The library's entry points as the Java side of the application declares them. */
public final class NativeUtils {
    public static native void giveExitGame(boolean exit);
    public static native void giveMusicOn(boolean on);
}
