package com.velmora.jni;

/**
 * What the game's Java calls need from the device. The activity installs the Android one;
 * without one (a plain JVM) the calls only print, so this package builds without the SDK.
 */
public interface Platform {
    void toast(String text, int duration);
    void vibrate(int milliseconds);
    /** Asks the player to confirm leaving; the answer goes to NativeUtils.giveExitGame. */
    void confirmExit();
    void showMoreGames();
    /** Looks up the sound preference; the answer goes to NativeUtils.giveMusicOn. */
    void requestMusic();
}
