#!/usr/bin/env bash
# Installs the Debian packages listed in packages.txt that are not installed yet.
set -euo pipefail
cd "$(dirname "$0")/.."
missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < packages.txt
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  # Wait for another install's lock rather than fail on it.
  lock=(-o DPkg::Lock::Timeout=900)
  $sudo apt-get "${lock[@]}" update -qq
  $sudo apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

# The web page's JavaScript goes through the closure compiler, which Debian's emscripten leaves out:
# npm installs the release of this emscripten's time into build/closure.
closure=build/closure/node_modules/.bin/google-closure-compiler
if command -v emcc >/dev/null && command -v npm >/dev/null && [[ ! -x "$closure" ]]; then
  echo "installing: google-closure-compiler (npm) into build/closure"
  install_closure() { npm install --prefix build/closure --no-audit --no-fund --loglevel=error google-closure-compiler@20220104.0.0; }
  install_closure || install_closure   # once more after a failed download
fi
