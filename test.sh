#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole suite: the optimised build, the ASan +
# UBSan build (with its fuzz targets), libgame.so as the Android app builds it, then the web build
# in headless Chromium. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
for preset in default sanitize; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  echo "== $preset tests"
  ctest --preset "$preset"
done
# libgame.so as the Android app builds it, with this machine's compiler: every source it needs is
# there, nothing is left undefined, and nothing of the other hosts came along.
echo "== android library"
cmake --preset android-library >/dev/null
cmake --build --preset android-library
tests/hosts/android/check_library.sh build/android-library/libgame.so
# The web build in headless Chromium, against the default build's headless host.
if command -v emcc >/dev/null; then
  echo "== web build"
  cmake --preset web >/dev/null
  cmake --build --preset web
  echo "== web tests"
  ctest --preset web
else
  echo "== web: SKIPPED, emscripten could not be installed (see scripts/deps.sh)"
fi
