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

# The web build compiles pugixml from its Debian source package, unpacked once into build/web-deps.
# apt needs a deb-src line for the mirror this machine already uses. Without it the web build is
# skipped by ./test.sh with a message; nothing else depends on it.
web_deps=build/web-deps
if ! compgen -G "$web_deps/pugixml-*/src/pugixml.cpp" >/dev/null; then
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  if ! apt-get source --print-uris -qq pugixml >/dev/null 2>&1; then
    echo "adding deb-src lines for the web build's sources"
    src_list=/etc/apt/sources.list.d/sniper-deb-src.sources
    if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$src_list" >/dev/null
    elif [[ -f /etc/apt/sources.list ]]; then
      src_list=/etc/apt/sources.list.d/sniper-deb-src.list
      sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee "$src_list" >/dev/null
    fi
    $sudo apt-get update -qq || true
  fi
  mkdir -p "$web_deps"
  (cd "$web_deps" && apt-get source -qq pugixml >/dev/null 2>&1) ||
    echo "deps: could not fetch pugixml's source; the web build will be skipped" >&2
fi
