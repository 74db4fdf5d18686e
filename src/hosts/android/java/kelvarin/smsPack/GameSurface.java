package kelvarin.smsPack;

import android.opengl.GLSurfaceView;
import android.view.MotionEvent;

import java.io.IOException;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

// The GL view: an OpenGL ES 2.0 surface whose render thread runs the game. Touches are copied out
// of their event on the UI thread and handed to the game on the render thread, every pointer with
// its id.
final class GameSurface extends GLSurfaceView {
    private final GameActivity activity;

    GameSurface(GameActivity activity, String dataDir, String language) {
        super(activity);
        this.activity = activity;
        setEGLContextClientVersion(2);
        setPreserveEGLContextOnPause(true);
        setRenderer(new Renderer(dataDir, language));
        setRenderMode(RENDERMODE_CONTINUOUSLY);
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        final int action = event.getActionMasked();
        switch (action) {
        case MotionEvent.ACTION_DOWN:
        case MotionEvent.ACTION_POINTER_DOWN:
        case MotionEvent.ACTION_UP:
        case MotionEvent.ACTION_POINTER_UP: {
            final int index = event.getActionIndex();
            final int id = event.getPointerId(index);
            final float x = event.getX(index), y = event.getY(index);
            final boolean down = action == MotionEvent.ACTION_DOWN || action == MotionEvent.ACTION_POINTER_DOWN;
            queueEvent(() -> {
                if (down)
                    GameRenderer.nativeTouchDown(id, x, y);
                else
                    GameRenderer.nativeTouchUp(id, x, y);
            });
            return true;
        }
        case MotionEvent.ACTION_MOVE:
        case MotionEvent.ACTION_CANCEL: {
            final int count = event.getPointerCount();
            final int[] ids = new int[count];
            final float[] xs = new float[count], ys = new float[count];
            for (int i = 0; i < count; ++i) {
                ids[i] = event.getPointerId(i);
                xs[i] = event.getX(i);
                ys[i] = event.getY(i);
            }
            final boolean moved = action == MotionEvent.ACTION_MOVE;
            queueEvent(() -> {
                if (moved)
                    GameRenderer.nativeTouchMove(ids, xs, ys);
                else
                    GameRenderer.nativeTouchCancel(ids, xs, ys);
            });
            return true;
        }
        default:
            return super.onTouchEvent(event);
        }
    }

    // Runs on the render thread. The first context unpacks the pack (off the UI thread) and sets
    // the game up; a new GL context (the first, or one made after the old one was lost) starts or
    // moves the game when its size is known.
    private final class Renderer implements GLSurfaceView.Renderer {
        private final String dataDir, language;
        private boolean configured;
        private boolean contextIsNew;
        private boolean ended;

        Renderer(String dataDir, String language) {
            this.dataDir = dataDir;
            this.language = language;
        }

        @Override
        public void onSurfaceCreated(GL10 unused, EGLConfig config) {
            if (!configured && !ended) {
                try {
                    GameRenderer.nativeSetResourceDir(ResourcePack.unpack(activity).getPath());
                } catch (IOException e) {
                    ended = true;
                    activity.cannotStart(e.getMessage());
                    return;
                }
                GameRenderer.nativeSetDataDir(dataDir);
                GameRenderer.nativeSetLanguage(language);
                configured = true;
            }
            contextIsNew = true;
        }

        @Override
        public void onSurfaceChanged(GL10 unused, int width, int height) {
            if (contextIsNew && !ended) {
                GameRenderer.nativeInit(width, height, false);
                contextIsNew = false;
            }
        }

        @Override
        public void onDrawFrame(GL10 unused) {
            if (ended)
                return;
            if (GameRenderer.nativeFrame() < 0) {
                ended = true;
                activity.gameEnded();
            }
        }
    }
}
