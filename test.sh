#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole suite: the optimised build, the ASan +
# UBSan build (with its fuzz targets), then the web build in headless Chromium. Exits non-zero on
# any failure.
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
# The web build in headless Chromium, against the default build's headless host.
if command -v emcc >/dev/null && compgen -G "build/web-deps/pugixml-*/src/pugixml.cpp" >/dev/null; then
  echo "== web build"
  cmake --preset web >/dev/null
  cmake --build --preset web
  echo "== web tests"
  ctest --preset web
else
  echo "== web: SKIPPED, emscripten or pugixml's source could not be installed (see scripts/deps.sh)"
fi
