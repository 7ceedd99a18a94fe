package com.velmora.jni;

/** The game library's entry points for the Java side (exported by the native library). */
public final class NativeUtils {
    private NativeUtils() {}

    /** The player's answer to the exit confirmation: true saves the progress and ends the game. */
    public static native void giveExitGame(boolean exit);

    /** The user's sound preference: switches music and effects on or off together. */
    public static native void giveMusicOn(boolean on);
}
