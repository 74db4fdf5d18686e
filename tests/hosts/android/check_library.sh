#!/usr/bin/env bash
# Checks a libgame.so built as the Android app builds it: the entry points the host looks up by
# name are exported, and nothing of the desktop or web hosts or of the native codecs came along.
set -euo pipefail
lib=$1
exports=$(nm -D --defined-only "$lib" | awk '{print $3}')
for symbol in JNI_OnLoad Java_kelvarin_smsPack_JniTestHelper_exitApp; do
  grep -qx "$symbol" <<<"$exports" || { echo "FAILED: $lib does not export $symbol" >&2; exit 1; }
done
foreign=$(nm -D --undefined-only "$lib" | awk '{print $2}' | grep -E '^(SDL_|Mix_|png_|jpeg_|emscripten_|_ZN4pugi)' || true)
if [[ -n $foreign ]]; then
  echo "FAILED: $lib needs what the phone does not have:" >&2; head -5 <<<"$foreign" >&2; exit 1
fi
needed=$(readelf -d "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
if grep -qE 'SDL|png|jpeg|pugixml' <<<"$needed"; then
  echo "FAILED: $lib links $needed" >&2; exit 1
fi
echo "android library: $(stat -c %s "$lib") bytes, needs $needed"
