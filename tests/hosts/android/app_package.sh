#!/usr/bin/env bash
# The Android app's packaging steps that need no NDK, with Debian's aapt, zipalign and apksigner:
#   app_package.sh r-java OUT ICONS     R.java for the app's resources and launcher icons, into OUT
#   app_package.sh apk OUT PACK ICONS   the app's manifest, resources, icons and the resource pack
#                                       (PACK, without its contact sheet) in an APK, aligned, signed
#                                       with a debug key made for the run, and verified
# The manifest gets the package, version and SDK levels from android/app/build.gradle, as the
# Android Gradle plugin's manifest merger gives them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
app=$(cd "$here/../../../android/app" && pwd)
framework=/usr/share/android-framework-res/framework-res.apk
mode=$1 out=$2
mkdir -p "$out"

gradle_value() { sed -n "s/^ *$1 '*\([^' ]*\)'*$/\1/p" "$app/build.gradle" | sed -n 1p; }
package=$(gradle_value namespace)
min_sdk=$(gradle_value minSdk)
target_sdk=$(gradle_value targetSdk)
version_code=$(gradle_value versionCode)
version_name=$(gradle_value versionName)
for v in package min_sdk target_sdk version_code version_name; do
  [[ -n ${!v} ]] || { echo "app_package: no $v in $app/build.gradle" >&2; exit 1; }
done

manifest=$out/AndroidManifest.xml
sed -e "s|<manifest |<manifest package=\"$package\" android:versionCode=\"$version_code\" android:versionName=\"$version_name\" |" \
    -e "s|^\(\s*\)<uses-feature android:glEsVersion|\1<uses-sdk android:minSdkVersion=\"$min_sdk\" android:targetSdkVersion=\"$target_sdk\" />\n\1<uses-feature android:glEsVersion|" \
    "$app/src/main/AndroidManifest.xml" > "$manifest"
grep -q 'package=' "$manifest" && grep -q '<uses-sdk' "$manifest" || { echo "app_package: cannot complete the manifest" >&2; exit 1; }

case $mode in
r-java)
  aapt package -f --auto-add-overlay -m -J "$out" -M "$manifest" -S "$app/src/main/res" -S "$3" -I "$framework"
  ;;
apk)
  pack=$3 icons=$4
  assets=$out/assets
  rm -rf "$assets" && mkdir -p "$assets/res"
  cp -r "$pack/." "$assets/res/"
  rm -f "$assets/res/contact-sheet.png"
  unsigned=$out/app-unsigned.apk aligned=$out/app-aligned.apk signed=$out/app-debug.apk
  rm -f "$unsigned" "$aligned" "$signed"
  aapt package -f --auto-add-overlay -M "$manifest" -S "$app/src/main/res" -S "$icons" -A "$assets" -I "$framework" -F "$unsigned"
  zipalign -f 4 "$unsigned" "$aligned"
  keystore=$out/debug.keystore
  pass=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
  rm -f "$keystore"
  keytool -genkeypair -keystore "$keystore" -storepass "$pass" -keypass "$pass" -alias debug -keyalg RSA \
          -keysize 2048 -validity 2 -dname "CN=Debug" >/dev/null 2>&1
  apksigner sign --ks "$keystore" --ks-pass "pass:$pass" --min-sdk-version "$min_sdk" --out "$signed" "$aligned"
  apksigner verify --min-sdk-version "$min_sdk" --print-certs "$signed" > "$out/verify.txt"
  head -n 1 "$out/verify.txt"
  rm -f "$keystore"
  # What a launcher reads of it: label, icon in every density, landscape, GLES 2.0, no permission.
  aapt dump badging "$signed" > "$out/badging.txt"
  for want in "package: name='$package'" "application-label:'Ridgeline Sniper'" "application-label-zh:'山脊狙击手'" \
              "launchable-activity: name='kelvarin.smsPack.GameActivity'" "uses-gl-es: '0x20000'" \
              "sdkVersion:'$min_sdk'" "targetSdkVersion:'$target_sdk'"; do
    grep -qF "$want" "$out/badging.txt" || { echo "FAILED: badging lacks $want" >&2; exit 1; }
  done
  for density in 160 240 320 480 640; do
    grep -q "application-icon-$density:'res/mipmap-.*/ic_launcher.png'" "$out/badging.txt" ||
      { echo "FAILED: no launcher icon at density $density" >&2; exit 1; }
  done
  if grep -q "^uses-permission" "$out/badging.txt"; then
    echo "FAILED: the app asks for a permission:" >&2; grep "^uses-permission" "$out/badging.txt" >&2; exit 1
  fi
  aapt dump xmltree "$signed" AndroidManifest.xml > "$out/manifest.txt"
  grep -q 'screenOrientation(0x0101001e)=(type 0x10)0x6' "$out/manifest.txt" ||
    { echo "FAILED: the activity is not landscape" >&2; exit 1; }
  aapt list "$signed" > "$out/files.txt"
  grep -qx "assets/res/menu_bg.jpg" "$out/files.txt" || { echo "FAILED: the pack is not in the assets" >&2; exit 1; }
  echo "packaged $(stat -c %s "$signed") bytes, signed and verified"
  ;;
*)
  echo "usage: app_package.sh r-java OUT ICONS | apk OUT PACK ICONS" >&2; exit 2 ;;
esac
