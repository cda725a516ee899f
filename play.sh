#!/usr/bin/env bash
# Builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
bash ./setup.sh
cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF >/dev/null
cmake --build build/play -j "$(nproc)"
if [ -x build/play/app/velmora3 ]; then
  exec build/play/app/velmora3 "$@"
fi
echo "The game program is not built yet: so far the project holds its lower layers and their tests (bash test.sh)."
