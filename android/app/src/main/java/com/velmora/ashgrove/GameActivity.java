package com.velmora.ashgrove;

import android.os.Bundle;

import com.velmora.jni.JavaUtils;

import org.libsdl.app.SDLActivity;

/** The one activity: SDL's, loading the game library and handing it the device's calls. */
public class GameActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        JavaUtils.install(new AndroidPlatform(this));
        super.onCreate(savedInstanceState);
    }
}
