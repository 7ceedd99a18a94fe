import com.velmora.jni.JavaUtils;
import com.velmora.jni.NativeUtils;
import com.velmora.jni.Platform;

import java.util.ArrayList;
import java.util.List;

/** Loads the game library into a real JVM and drives its entry points and calls. */
public final class JvmBridgeTest {
    /** Records every call the game makes to the Java side, in place of the device. */
    static final class RecordingPlatform implements Platform {
        final List<String> calls = new ArrayList<>();

        public void toast(String text, int duration) { calls.add("toast:" + text + ":" + duration); }
        public void vibrate(int milliseconds) { calls.add("requestVibrator:" + milliseconds); }
        public void confirmExit() { calls.add("exitGame"); }
        public void showMoreGames() { calls.add("showMoreGame"); }
        public void requestMusic() { calls.add("requestMusic"); }
    }

    // Probes compiled into the test library: they call the game's bridge and report state.
    static native boolean musicOn();
    static native boolean effectsOn();
    static native boolean endRequested();
    static native void callEveryJavaMethod(String toastText);
    static native void playWithUnsavedCoins(String saveFolder);
    static native int savedCoins();
    static native byte[] mainRecordBytes();
    static native void frameLoopStops();

    static int failures = 0;

    static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAILED: " + what);
        }
    }

    public static void main(String[] args) {
        System.load(args[0]);

        NativeUtils.giveMusicOn(false);
        check(!musicOn() && !effectsOn(), "giveMusicOn(false) switches music and effects off");
        NativeUtils.giveMusicOn(true);
        check(musicOn() && effectsOn(), "giveMusicOn(true) switches both on");

        RecordingPlatform platform = new RecordingPlatform();
        JavaUtils.install(platform);
        String text = "Not enough coins \u00e9 \ud83d\ude00";
        callEveryJavaMethod(text);
        check(platform.calls.contains("toast:" + text + ":3"), "toast arrives with its UTF-8 text intact: " + platform.calls);
        check(platform.calls.contains("exitGame"), "exitGame reaches Java");
        check(platform.calls.contains("showMoreGame"), "showMoreGame reaches Java");
        check(platform.calls.contains("requestMusic"), "requestMusic reaches Java");
        check(platform.calls.contains("requestVibrator:40"), "requestVibrator reaches Java");

        java.io.File saves;
        try { saves = java.nio.file.Files.createTempDirectory("ashgrove-jvm").toFile(); }
        catch (java.io.IOException e) { throw new RuntimeException(e); }
        playWithUnsavedCoins(saves.getPath());

        NativeUtils.giveExitGame(false);
        check(!endRequested(), "giveExitGame(false) changes nothing");
        byte[] beforeExit = mainRecordBytes();
        Thread other = new Thread(() -> NativeUtils.giveExitGame(true));
        other.start();
        try { other.join(); } catch (InterruptedException e) { throw new RuntimeException(e); }
        check(endRequested(), "giveExitGame(true) from another thread ends the main loop");
        check(java.util.Arrays.equals(beforeExit, mainRecordBytes()),
              "giveExitGame(true) writes nothing on its own thread, beside a frame that may be running");
        // This thread plays the frame loop's: it stops and saves.
        frameLoopStops();
        int coins = savedCoins();
        check(coins == 4321, "giveExitGame(true) leaves the progress saved: " + coins + " coins in the save");
        for (java.io.File f : saves.listFiles()) f.delete();
        saves.delete();

        System.out.println(failures == 0 ? "1 passed, 0 failed" : "0 passed, 1 failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
