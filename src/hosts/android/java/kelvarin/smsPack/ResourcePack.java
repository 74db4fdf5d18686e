package kelvarin.smsPack;

import android.content.Context;
import android.content.res.AssetManager;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;

// The resource pack ships in the app's assets under "res" and is unpacked once per installed
// version into the files folder, where the game reads it as plain files. A version is unpacked
// into a fresh folder and named the pack only when every file is in, so that an unpack cut short
// is done again rather than used.
final class ResourcePack {
    private static final String kAssets = "res";
    private static final String kStamp = ".unpacked";

    private ResourcePack() {}

    static File unpack(Context context) throws IOException {
        final File pack = new File(context.getFilesDir(), kAssets);
        final String version = installedVersion(context);
        if (version.equals(readStamp(new File(pack, kStamp))))
            return pack;
        final File fresh = new File(context.getFilesDir(), kAssets + ".new");
        deleteTree(fresh);
        copyTree(context.getAssets(), kAssets, fresh);
        writeStamp(new File(fresh, kStamp), version);
        deleteTree(pack);
        if (!fresh.renameTo(pack))
            throw new IOException("cannot move " + fresh + " to " + pack);
        return pack;
    }

    @SuppressWarnings("deprecation")
    private static String installedVersion(Context context) throws IOException {
        try {
            return Long.toString(context.getPackageManager().getPackageInfo(context.getPackageName(), 0).lastUpdateTime);
        } catch (android.content.pm.PackageManager.NameNotFoundException e) {
            throw new IOException(e);
        }
    }

    private static void copyTree(AssetManager assets, String from, File to) throws IOException {
        final String[] names = assets.list(from);
        if (names == null || names.length == 0) {
            copyFile(assets, from, to);
            return;
        }
        if (!to.isDirectory() && !to.mkdirs())
            throw new IOException("cannot make " + to);
        for (String name : names)
            copyTree(assets, from + "/" + name, new File(to, name));
    }

    private static void copyFile(AssetManager assets, String from, File to) throws IOException {
        final byte[] buffer = new byte[64 * 1024];
        try (InputStream in = assets.open(from); OutputStream out = new FileOutputStream(to)) {
            for (int n; (n = in.read(buffer)) > 0;)
                out.write(buffer, 0, n);
        }
    }

    private static String readStamp(File stamp) {
        try (InputStream in = new java.io.FileInputStream(stamp)) {
            final byte[] bytes = new byte[64];
            final int n = in.read(bytes);
            return n > 0 ? new String(bytes, 0, n, StandardCharsets.UTF_8) : "";
        } catch (IOException e) {
            return "";
        }
    }

    private static void writeStamp(File stamp, String version) throws IOException {
        try (OutputStream out = new FileOutputStream(stamp)) {
            out.write(version.getBytes(StandardCharsets.UTF_8));
        }
    }

    private static void deleteTree(File file) {
        final File[] children = file.listFiles();
        if (children != null)
            for (File child : children)
                deleteTree(child);
        file.delete();
    }
}
