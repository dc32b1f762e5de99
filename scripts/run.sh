#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts the editor from build/dist/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build
cd build/dist
exec ./zq2 "$@"
