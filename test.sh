#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole suite twice: the optimised build and
# the ASan + UBSan build (with its fuzz targets). Exits non-zero on any failure.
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
