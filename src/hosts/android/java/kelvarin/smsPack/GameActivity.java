package kelvarin.smsPack;

import android.app.Activity;
import android.content.Context;
import android.hardware.Sensor;
import android.hardware.SensorEvent;
import android.hardware.SensorEventListener;
import android.hardware.SensorManager;
import android.os.Bundle;
import android.view.View;
import android.view.Window;
import android.view.WindowManager;

import java.io.File;
import java.util.Locale;

// The game's one activity: a full-screen GL view in landscape. It passes touches, the accelerometer, pause and resume and the back key to the game on the GL
// thread, and finishes when the game has ended.
public final class GameActivity extends Activity implements SensorEventListener {
    private GameSurface surface;
    private SensorManager sensors;
    private Sensor accelerometer;

    @Override
    protected void onCreate(Bundle state) {
        super.onCreate(state);
        requestWindowFeature(Window.FEATURE_NO_TITLE);
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
        JniTestHelper.attach(this);
        GameAudio.attach(this);

        final File saves = new File(getFilesDir(), "save");
        if (!saves.isDirectory() && !saves.mkdirs()) {
            JniTestHelper.showTipDialog(getString(R.string.app_name), getString(R.string.no_save_folder));
            return;
        }
        surface = new GameSurface(this, saves.getPath(), Locale.getDefault().toLanguageTag());
        setContentView(surface);
        hideSystemBars();

        sensors = (SensorManager) getSystemService(Context.SENSOR_SERVICE);
        accelerometer = sensors == null ? null : sensors.getDefaultSensor(Sensor.TYPE_ACCELEROMETER);
    }

    @Override
    protected void onResume() {
        super.onResume();
        hideSystemBars();
        if (surface == null)
            return;
        surface.onResume();
        surface.queueEvent(GameRenderer::nativeResume);
        GameAudio.resumeEffects();
        if (accelerometer != null)
            sensors.registerListener(this, accelerometer, SensorManager.SENSOR_DELAY_GAME);
    }

    @Override
    protected void onPause() {
        if (surface != null) {
            if (accelerometer != null)
                sensors.unregisterListener(this);
            surface.queueEvent(GameRenderer::nativePause);
            surface.onPause();
        }
        GameAudio.pauseAll();
        super.onPause();
    }

    @Override
    protected void onDestroy() {
        GameAudio.end();
        JniTestHelper.detach(this);
        super.onDestroy();
    }

    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        if (hasFocus)
            hideSystemBars();
    }

    // No screen of the game handles the back key: the game says where it touches (a pause in a
    // level, the quit dialog on the main menu), and the activity stays.
    @Override
    @SuppressWarnings("deprecation")
    public void onBackPressed() {
        if (surface != null)
            surface.queueEvent(GameRenderer::nativeBackKey);
    }

    @Override
    public void onSensorChanged(SensorEvent event) {
        final float x = event.values[0], y = event.values[1], z = event.values[2];
        @SuppressWarnings("deprecation")
        final int rotation = getWindowManager().getDefaultDisplay().getRotation();
        surface.queueEvent(() -> GameRenderer.nativeTilt(x, y, z, rotation));
    }

    @Override
    public void onAccuracyChanged(Sensor sensor, int accuracy) {}

    // The game has ended (the quit dialog or exitApp).
    void gameEnded() {
        runOnUiThread(this::finish);
    }

    // The pack could not be unpacked (a full disk): the game cannot start.
    void cannotStart(String why) {
        JniTestHelper.showTipDialog(getString(R.string.app_name), getString(R.string.no_pack) + "\n" + why);
    }

    @SuppressWarnings("deprecation")
    private void hideSystemBars() {
        getWindow().getDecorView().setSystemUiVisibility(View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY
                | View.SYSTEM_UI_FLAG_FULLSCREEN | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION
                | View.SYSTEM_UI_FLAG_LAYOUT_STABLE | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION
                | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN);
    }
}
