package kelvarin.smsPack;

import android.app.Activity;
import android.app.AlertDialog;

// The bridge class the game calls by name, from the GL thread. Host commands are the game's
// notices to the host: this app shows no store or advert pages, so it only keeps what a player
// sees (the tip dialog) and what ends the app (QuitGame; the end of the game itself is noticed by
// the renderer).
public final class JniTestHelper {
    private static volatile Activity activity;

    private JniTestHelper() {}

    static void attach(Activity a) {
        activity = a;
    }

    static void detach(Activity a) {
        if (activity == a)
            activity = null;
    }

    // Ends the game at the end of its current frame.
    public static native void exitApp();

    // 203 play, 205 paused, 206 and 300 the quit dialog, 208 more games, 209 rate: nothing to do
    // on a phone without a store listing or an advert network.
    public static void setSMS(int code) {}

    public static void MoreGames() {}

    public static void showTipDialog(String title, String message) {
        final Activity a = activity;
        if (a == null)
            return;
        a.runOnUiThread(() -> new AlertDialog.Builder(a)
                .setTitle(title)
                .setMessage(message)
                .setPositiveButton(android.R.string.ok, null)
                .show());
    }

    public static void QuitGame(int value) {
        final Activity a = activity;
        if (a != null)
            a.runOnUiThread(a::finish);
    }
}
