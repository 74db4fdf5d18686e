package android.media;

import java.io.IOException;

public class MediaPlayer {
    public void setDataSource(String path) throws IOException {}
    public void prepare() throws IOException {}
    public void setLooping(boolean looping) {}
    public void seekTo(int msec) {}
    public void start() {}
    public void pause() {}
    public boolean isPlaying() { return false; }
    public void release() {}
}
