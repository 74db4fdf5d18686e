import kelvarin.smsPack.GameRenderer;
import kelvarin.smsPack.JniTestHelper;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;

// Runs libgame.so in this VM the way an Android host's GL thread would: data folder, language,
// first surface, paced frames, input, bridge calls, pause and resume, a second surface, exit.
// Usage: JniGameTest recording|missing. Exit status 0 when every check held.
public final class JniGameTest {
    // In the probe library: the game's bridge calls setSMS(203), MoreGames(),
    // showTipDialog("Tip", <UTF-8 with CJK, an emoji and a malformed byte>), QuitGame(1),
    // setSMS(205), MoreGames().
    static native void sendBridgeCalls();
    // showTipDialog("Tip", "again") and setSMS(208), count times, in one native call.
    static native void sendManyBridgeCalls(int count);

    static int failures = 0;

    static void check(boolean ok, String what) {
        if (ok) {
            System.out.println("ok: " + what);
        } else {
            ++failures;
            System.out.println("FAILED: " + what);
        }
    }

    // The calls the recording host audio class saw; empty when the host has no such class.
    @SuppressWarnings("unchecked")
    static List<String> audioCalls() throws Exception {
        try {
            return (List<String>) Class.forName("kelvarin.smsPack.GameAudio").getField("calls").get(null);
        } catch (ClassNotFoundException e) {
            return List.of();
        }
    }

    public static void main(String[] args) throws Exception {
        final boolean recording = args[0].equals("recording");
        final Path data = Files.createTempDirectory("jni-game-test");
        final Path res = Files.createTempDirectory("jni-game-res");
        final String music = res.resolve("music.mp3").toString();
        Files.write(res.resolve("music.mp3"), new byte[0]);
        System.loadLibrary("game");
        System.loadLibrary("jni_bridge_probe");

        GameRenderer.nativeSetDataDir(data.toString());
        GameRenderer.nativeSetResourceDir(res.toString());
        GameRenderer.nativeSetLanguage("en");
        check(GameRenderer.nativeFrame() == 0, "no frame before the first surface");
        check(GameRenderer.nativeApplicationsCreated() == 0, "no application before the first surface");

        GameRenderer.nativeInit(1280, 720, true);
        check(GameRenderer.nativeApplicationsCreated() == 1, "the first surface starts one GameApp");
        final long start = System.nanoTime();
        final int ran = Frames.run(30);
        final double seconds = (System.nanoTime() - start) / 1e9;
        check(ran >= 30, "30 frames ran (" + ran + ")");
        if (recording) {
            final List<String> calls = audioCalls();
            check(calls.size() >= 2 && calls.subList(0, 2).equals(List.of("preload " + music, "playMusic " + music + " true")),
                  "the tune is preloaded and started through the host " + calls);
            check(calls.subList(2, calls.size()).equals(java.util.Collections.nCopies(5, "playEffect fire_1.mp3")),
                  "the main menu's five entry holes play through the host " + calls);
        }
        check(seconds > 0.4, "frames are paced at 60 a second (30 took " + seconds + " s)");

        final Path store = data.resolve("settings.txt");
        check(Files.exists(store) && Files.readString(store).contains("bool tulvex true"),
              "the first start stored the defaults in the data folder");

        GameRenderer.nativeTouchDown(0, 640, 360);
        GameRenderer.nativeTouchMove(new int[] {0, 1}, new float[] {650, 10}, new float[] {370, 20});
        GameRenderer.nativeTouchUp(0, 660, 380);
        GameRenderer.nativeTouchCancel(new int[] {1}, new float[] {10}, new float[] {20});
        GameRenderer.nativeTouchMove(new int[] {0}, new float[] {1}, new float[] {});   // short arrays are ignored
        GameRenderer.nativeTilt(0.5f, -0.5f, 9.7f, 1);
        check(Frames.run(2) >= 2, "input is taken and the frames go on");

        JniTestHelper.calls.clear();
        sendBridgeCalls();
        final List<String> expected = recording
            ? List.of("setSMS 203", "MoreGames",
                      "showTipDialog Tip|Gold: \u4e2d\u6587 \ud83d\ude00 \ufffd!", "QuitGame 1",
                      "setSMS 205", "MoreGames")
            : List.of("MoreGames", "MoreGames");
        check(JniTestHelper.calls.equals(expected), "bridge calls " + JniTestHelper.calls);
        JniTestHelper.calls.clear();
        sendManyBridgeCalls(200);
        check(JniTestHelper.calls.size() == (recording ? 400 : 0), "many bridge calls in one go (" + JniTestHelper.calls.size() + ")");
        check(Frames.run(2) >= 2, "the game goes on after the bridge calls");

        GameRenderer.nativePause();
        Thread.sleep(100);
        int whilePaused = 0;
        for (int i = 0; i < 5; ++i) {
            whilePaused += GameRenderer.nativeFrame();
            Thread.sleep(20);
        }
        check(whilePaused == 0, "no frame runs in the background (" + whilePaused + ")");
        if (recording)
            check(audioCalls().get(audioCalls().size() - 1).equals("pauseMusic"), "the tune pauses in the background");
        GameRenderer.nativeResume();
        if (recording)
            check(audioCalls().get(audioCalls().size() - 1).equals("resumeMusic"), "the tune resumes in the foreground");
        // However long the machine keeps this thread from its next call, the first call after
        // coming back runs one frame: the time in the background is not caught up.
        Thread.sleep(50);
        final int first = GameRenderer.nativeFrame();
        check(first == 1, "no catch-up frames after coming back (" + first + ")");
        check(Frames.run(3) >= 3, "frames run again after coming back");

        GameRenderer.nativeInit(800, 480, true);
        check(GameRenderer.nativeApplicationsCreated() == 1, "a second surface makes no second GameApp");
        check(Frames.run(5) >= 5, "frames go on on the new surface");
        if (recording)
            check(audioCalls().stream().filter(c -> c.startsWith("preload")).count() == 1,
                  "the start-up does not run again on the new surface");

        JniTestHelper.exitApp();
        check(Frames.run(100) == -1, "exitApp ends the engine");
        check(GameRenderer.nativeFrame() == -1, "an ended game runs no more frames");
        if (recording)
            check(audioCalls().get(audioCalls().size() - 1).equals("end"), "the audio is shut down at the end");
        GameRenderer.nativeInit(800, 480, true);
        check(GameRenderer.nativeApplicationsCreated() == 1, "a surface after the end starts nothing");

        for (Path dir : List.of(data, res))
            try (var walk = Files.walk(dir)) {
                walk.sorted(java.util.Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
            }
        System.out.println(failures == 0 ? "all checks held" : failures + " checks FAILED");
        System.exit(failures == 0 ? 0 : 1);
    }
}
