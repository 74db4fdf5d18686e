package kelvarin.smsPack;

import java.util.ArrayList;
import java.util.List;

// The host's audio class as the game expects it, recording every call as "<method> [<args>]".
public final class GameAudio {
    public static final List<String> calls = new ArrayList<>();

    private GameAudio() {}

    public static void preload(String path) { calls.add("preload " + path); }
    public static void playMusic(String path, boolean loop) { calls.add("playMusic " + path + " " + loop); }
    public static void stopMusic(boolean release) { calls.add("stopMusic " + release); }
    public static void pauseMusic() { calls.add("pauseMusic"); }
    public static void resumeMusic() { calls.add("resumeMusic"); }
    public static void rewindMusic() { calls.add("rewindMusic"); }
    public static void playEffect(String path) { calls.add("playEffect " + path); }
    public static void end() { calls.add("end"); }
}
