package com.velmora.jni;

/**
 * The static methods the game library calls (names and signatures are fixed on the native
 * side): each hands the call to the installed Platform. The library calls them on its own
 * thread; the Android Platform moves the work to the UI thread.
 */
public final class JavaUtils {
    private static volatile Platform platform;

    private JavaUtils() {}

    public static void install(Platform installed) {
        platform = installed;
    }

    /** (Ljava/lang/String;I)V */
    public static void toast(String text, int duration) {
        Platform p = platform;
        if (p != null) p.toast(text, duration);
        else System.out.println("toast: " + text);
    }

    /** ()V */
    public static void exitGame() {
        Platform p = platform;
        if (p != null) p.confirmExit();
        else System.out.println("exitGame");
    }

    /** ()V */
    public static void showMoreGame() {
        Platform p = platform;
        if (p != null) p.showMoreGames();
        else System.out.println("showMoreGame");
    }

    /** ()V */
    public static void requestMusic() {
        Platform p = platform;
        if (p != null) p.requestMusic();
        else System.out.println("requestMusic");
    }

    /** (I)V */
    public static void requestVibrator(int milliseconds) {
        Platform p = platform;
        if (p != null) p.vibrate(milliseconds);
        else System.out.println("requestVibrator " + milliseconds);
    }
}
