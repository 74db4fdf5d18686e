package android.view;

public interface WindowManager {
    @Deprecated
    Display getDefaultDisplay();

    class LayoutParams {
        @Deprecated public static final int FLAG_FULLSCREEN = 0x400;
        public static final int FLAG_KEEP_SCREEN_ON = 0x80;
    }
}
