#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game: ./run.sh [ARGS] (see ./run.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec build/sniper "$@"
