package com.velmora.engine;

/**
 * The renderer's surface entry of the game library. SDL owns the surface on this build, so
 * the library's own main loop makes this call (at start and after the surface was
 * recreated); the declaration keeps the exported name and its arguments fixed.
 */
public final class GameRenderer {
    private GameRenderer() {}

    /** First call: start the game on a surface of this size; later calls: reload the textures. */
    public static native void nativeInit(int width, int height);
}
