package android.content;

import android.content.pm.PackageManager;
import android.content.res.AssetManager;

import java.io.File;

public abstract class Context {
    public static final String SENSOR_SERVICE = "sensor";

    public abstract File getFilesDir();
    public abstract AssetManager getAssets();
    public abstract PackageManager getPackageManager();
    public abstract String getPackageName();
    public abstract Object getSystemService(String name);
    public final String getString(int resId) { return null; }
}
