package kelvarin.smsPack;

// An app whose renderer declares nativeInit without its third argument: the JNI check must say so.
public final class GameRenderer {
    private GameRenderer() {}

    public static native void nativeInit(int width, int height);
}
