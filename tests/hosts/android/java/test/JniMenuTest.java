import kelvarin.smsPack.GameRenderer;
import kelvarin.smsPack.JniTestHelper;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;

// Drives the main menu of libgame.so by touch through the renderer's entries, on the real
// resource pack, and checks the host commands its buttons send.
// Usage: JniMenuTest play|quit <pack folder>. Exit status 0 when every check held.
public final class JniMenuTest {
    static int failures = 0;

    static void check(boolean ok, String what) {
        System.out.println((ok ? "ok: " : "FAILED: ") + what);
        if (!ok)
            ++failures;
    }

    // A tap at a design point on the 800 x 480 surface, whose pixels count from the top.
    static int tap(float x, float y) throws InterruptedException {
        GameRenderer.nativeTouchDown(0, x, 480 - y);
        if (Frames.run(2) < 0)
            return -1;
        GameRenderer.nativeTouchUp(0, x, 480 - y);
        return Frames.run(2);
    }

    public static void main(String[] args) throws Exception {
        final String mode = args[0];
        final Path data = Files.createTempDirectory("jni-menu-test");
        System.loadLibrary("game");
        GameRenderer.nativeSetDataDir(data.toString());
        GameRenderer.nativeSetResourceDir(args[1]);
        GameRenderer.nativeSetLanguage("en");
        GameRenderer.nativeInit(800, 480, true);
        check(Frames.run(40) >= 40, "the main menu runs and has placed its holes");

        if (mode.equals("play")) {
            tap(705, 285);   // play, on a fresh store: the prize wheel opens over the menu
            check(JniTestHelper.calls.equals(List.of("setSMS 203")), "play sends 203 " + JniTestHelper.calls);
        } else {
            tap(135, 229);   // more games
            tap(155, 174);   // rate
            tap(660, 120);   // quit: the dialog
            Frames.run(12);
            tap(495, 215);   // no
            tap(660, 120);   // quit again
            Frames.run(12);
            check(JniTestHelper.calls.equals(List.of("setSMS 208", "setSMS 209", "setSMS 300", "setSMS 206",
                                                     "setSMS 300", "setSMS 206")),
                  "more games, rate, quit, no and quit send " + JniTestHelper.calls);
            JniTestHelper.calls.clear();
            check(tap(305, 215) == -1, "yes ends the engine");   // yes
            check(JniTestHelper.calls.equals(List.of("setSMS 300")), "yes sends 300 " + JniTestHelper.calls);
            check(GameRenderer.nativeFrame() == -1, "an ended game runs no more frames");
        }

        try (var walk = Files.walk(data)) {
            walk.sorted(java.util.Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
        }
        System.out.println(failures == 0 ? "all checks held" : failures + " checks FAILED");
        System.exit(failures == 0 ? 0 : 1);
    }
}
