package com.velmora.jni;

import java.util.ArrayList;
import java.util.List;

/** The Java side's static methods, recording every call for the bridge test. */
public final class JavaUtils {
    public static final List<String> calls = new ArrayList<>();

    public static void toast(String text, int duration) { calls.add("toast:" + text + ":" + duration); }
    public static void exitGame() { calls.add("exitGame"); }
    public static void showMoreGame() { calls.add("showMoreGame"); }
    public static void requestMusic() { calls.add("requestMusic"); }
    public static void requestVibrator(int milliseconds) { calls.add("requestVibrator:" + milliseconds); }
}
