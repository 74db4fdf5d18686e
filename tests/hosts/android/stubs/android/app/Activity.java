package android.app;

import android.content.Context;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.os.Bundle;
import android.view.View;
import android.view.Window;
import android.view.WindowManager;

import java.io.File;

public class Activity extends Context {
    protected void onCreate(Bundle savedInstanceState) {}
    protected void onResume() {}
    protected void onPause() {}
    protected void onDestroy() {}
    public void onWindowFocusChanged(boolean hasFocus) {}
    @Deprecated
    public void onBackPressed() {}

    public final boolean requestWindowFeature(int featureId) { return true; }
    public Window getWindow() { return null; }
    public WindowManager getWindowManager() { return null; }
    public void setContentView(View view) {}
    public final void setVolumeControlStream(int streamType) {}
    public final void runOnUiThread(Runnable action) {}
    public void finish() {}

    @Override public File getFilesDir() { return null; }
    @Override public AssetManager getAssets() { return null; }
    @Override public PackageManager getPackageManager() { return null; }
    @Override public String getPackageName() { return null; }
    @Override public Object getSystemService(String name) { return null; }
}
