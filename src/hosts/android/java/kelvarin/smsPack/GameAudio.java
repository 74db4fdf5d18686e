package kelvarin.smsPack;

import android.app.Activity;
import android.media.AudioAttributes;
import android.media.AudioManager;
import android.media.MediaPlayer;
import android.media.SoundPool;

import java.io.IOException;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;

// The game's sound through the platform's players, called by name from the GL thread: one
// MediaPlayer for the music, a SoundPool for the effects (each file loaded on its first play and
// played as soon as it is ready). Paths are the resolved files under the unpacked pack.
public final class GameAudio {
    private static final int kMaxStreams = 8;

    private static MediaPlayer music;
    private static String musicPath;
    private static boolean musicLoops;
    private static SoundPool effects;
    private static final Map<String, Integer> effectIds = new HashMap<>();
    private static final Set<Integer> effectsReady = new HashSet<>();
    private static final Set<Integer> playWhenReady = new HashSet<>();

    private GameAudio() {}

    // The volume keys turn the game's sound up and down, not the ringer's.
    static void attach(Activity activity) {
        activity.setVolumeControlStream(AudioManager.STREAM_MUSIC);
    }

    public static synchronized void preload(String path) {
        prepareMusic(path);
    }

    public static synchronized void playMusic(String path, boolean loop) {
        if (!prepareMusic(path))
            return;
        musicLoops = loop;
        music.setLooping(loop);
        music.seekTo(0);
        music.start();
    }

    public static synchronized void stopMusic(boolean release) {
        if (music == null)
            return;
        if (music.isPlaying())
            music.pause();
        music.seekTo(0);
        if (release) {
            music.release();
            music = null;
            musicPath = null;
        }
    }

    public static synchronized void pauseMusic() {
        if (music != null && music.isPlaying())
            music.pause();
    }

    public static synchronized void resumeMusic() {
        if (music != null && !music.isPlaying())
            music.start();
    }

    public static synchronized void rewindMusic() {
        if (music == null)
            return;
        music.seekTo(0);
        music.setLooping(musicLoops);
        music.start();
    }

    public static synchronized void playEffect(String path) {
        if (effects == null) {
            final AudioAttributes attributes = new AudioAttributes.Builder()
                    .setUsage(AudioAttributes.USAGE_GAME)
                    .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
                    .build();
            effects = new SoundPool.Builder().setMaxStreams(kMaxStreams).setAudioAttributes(attributes).build();
            effects.setOnLoadCompleteListener((pool, id, status) -> effectLoaded(id, status));
        }
        final Integer id = effectIds.get(path);
        if (id == null) {
            final int loading = effects.load(path, 1);
            effectIds.put(path, loading);
            playWhenReady.add(loading);
        } else if (effectsReady.contains(id)) {
            effects.play(id, 1f, 1f, 1, 0, 1f);
        }
    }

    public static synchronized void end() {
        if (music != null) {
            music.release();
            music = null;
            musicPath = null;
        }
        if (effects != null) {
            effects.release();
            effects = null;
        }
        effectIds.clear();
        effectsReady.clear();
        playWhenReady.clear();
    }

    // The activity left the screen: the game pauses its music itself on the GL thread, which
    // stops with the view; this makes sure nothing keeps playing meanwhile.
    static synchronized void pauseAll() {
        if (music != null && music.isPlaying())
            music.pause();
        if (effects != null)
            effects.autoPause();
    }

    // Back on screen: the effects go on; the game resumes its music itself.
    static synchronized void resumeEffects() {
        if (effects != null)
            effects.autoResume();
    }

    private static synchronized void effectLoaded(int id, int status) {
        if (status != 0 || effects == null)
            return;
        effectsReady.add(id);
        if (playWhenReady.remove(id))
            effects.play(id, 1f, 1f, 1, 0, 1f);
    }

    private static boolean prepareMusic(String path) {
        if (music != null && path.equals(musicPath))
            return true;
        if (music != null)
            music.release();
        music = new MediaPlayer();
        musicPath = path;
        try {
            music.setDataSource(path);
            music.prepare();
            return true;
        } catch (IOException | RuntimeException e) {
            music.release();
            music = null;
            musicPath = null;
            return false;
        }
    }
}
