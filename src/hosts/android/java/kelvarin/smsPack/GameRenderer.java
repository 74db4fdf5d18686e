package kelvarin.smsPack;

// The game's entry points for the host's GL render thread; every call comes from that thread.
// Touch positions are surface pixels with the origin at the top-left; tilt is the accelerometer
// in m/s^2 in the device's natural frame, with the display rotation (Surface.ROTATION_*).
public final class GameRenderer {
    private GameRenderer() {}

    // Before the first nativeInit.
    public static native void nativeSetDataDir(String dir);
    public static native void nativeSetResourceDir(String dir);
    public static native void nativeSetLanguage(String tag);

    // A GL surface was created. The first call starts the game; later calls move it to the new
    // surface. nullRenderer draws nothing (for tests without GL).
    public static native void nativeInit(int width, int height, boolean nullRenderer);
    // Runs the engine frames due at 60 a second; -1 once the game has ended.
    public static native int nativeFrame();

    public static native void nativeTouchDown(int id, float x, float y);
    public static native void nativeTouchMove(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchUp(int id, float x, float y);
    public static native void nativeTouchCancel(int[] ids, float[] xs, float[] ys);
    public static native void nativeTilt(float x, float y, float z, int displayRotation);

    public static native void nativePause();
    public static native void nativeResume();
    // The back key: a pause in a level, the quit dialog on the main menu, nothing elsewhere.
    public static native void nativeBackKey();

    // GameApp objects made in this process: 1 once the game has started.
    public static native int nativeApplicationsCreated();
}
