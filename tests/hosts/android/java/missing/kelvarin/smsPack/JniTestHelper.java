package kelvarin.smsPack;

import java.util.ArrayList;
import java.util.List;

// A bridge class that lacks most of the methods the game calls, or has them with other
// signatures: those calls must do nothing, and MoreGames must still arrive.
public final class JniTestHelper {
    public static final List<String> calls = new ArrayList<>();

    private JniTestHelper() {}

    public static native void exitApp();

    public static void setSMS(String code) { calls.add("setSMS(String) " + code); }   // not (I)V
    public static void MoreGames() { calls.add("MoreGames"); }
    public static void showTipDialog(String message) { calls.add("showTipDialog(String) " + message); }
    // no QuitGame at all
}
