package com.velmora.ashgrove;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.Context;
import android.content.Intent;
import android.content.SharedPreferences;
import android.net.Uri;
import android.os.Vibrator;
import android.widget.Toast;

import com.velmora.jni.NativeUtils;
import com.velmora.jni.Platform;

/** The game's Java calls on a device: every one runs on the UI thread. */
final class AndroidPlatform implements Platform {
    private static final String MORE_GAMES_URL = "https://velmora.example/games";
    private static final String PREFERENCES = "settings";
    private static final String SOUND_ON = "sound_on";

    private final Activity activity;

    AndroidPlatform(Activity activity) {
        this.activity = activity;
    }

    @Override
    public void toast(final String text, final int duration) {
        activity.runOnUiThread(() -> Toast.makeText(activity, text,
                duration > 2 ? Toast.LENGTH_LONG : Toast.LENGTH_SHORT).show());
    }

    @Override
    public void vibrate(int milliseconds) {
        Vibrator vibrator = (Vibrator) activity.getSystemService(Context.VIBRATOR_SERVICE);
        if (vibrator != null && milliseconds > 0) vibrator.vibrate(milliseconds);
    }

    @Override
    public void confirmExit() {
        activity.runOnUiThread(() -> new AlertDialog.Builder(activity)
                .setMessage(R.string.exit_question)
                .setPositiveButton(R.string.exit_yes, (dialog, which) -> NativeUtils.giveExitGame(true))
                .setNegativeButton(R.string.exit_no, (dialog, which) -> NativeUtils.giveExitGame(false))
                .setOnCancelListener(dialog -> NativeUtils.giveExitGame(false))
                .show());
    }

    @Override
    public void showMoreGames() {
        activity.runOnUiThread(() -> {
            try {
                activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(MORE_GAMES_URL)));
            } catch (android.content.ActivityNotFoundException e) {
                // No browser on the device: the page is simply not shown.
            }
        });
    }

    @Override
    public void requestMusic() {
        SharedPreferences preferences = activity.getSharedPreferences(PREFERENCES, Context.MODE_PRIVATE);
        NativeUtils.giveMusicOn(preferences.getBoolean(SOUND_ON, true));
    }
}
