package kelvarin.smsPack;

import java.util.ArrayList;
import java.util.List;

// The host's bridge class as the game expects it, recording every call as "<method> [<args>]".
public final class JniTestHelper {
    public static final List<String> calls = new ArrayList<>();

    private JniTestHelper() {}

    public static native void exitApp();

    public static void setSMS(int code) { calls.add("setSMS " + code); }
    public static void MoreGames() { calls.add("MoreGames"); }
    public static void showTipDialog(String title, String message) { calls.add("showTipDialog " + title + "|" + message); }
    public static void QuitGame(int value) { calls.add("QuitGame " + value); }
}
