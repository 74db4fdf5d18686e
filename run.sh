#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game: ./run.sh [ARGS] (see ./run.sh --help).
# ./run.sh --web [PORT] builds the web page into build/web and serves it on 127.0.0.1.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
if [[ "${1:-}" == "--web" ]]; then
  port="${2:-8080}"
  cmake --preset web >/dev/null
  cmake --build --preset web
  echo "the game is at http://127.0.0.1:$port/ (Ctrl-C stops the server)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
fi
exec build/sniper "$@"
