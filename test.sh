#!/usr/bin/env bash
# Builds everything twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) with warnings as errors, and runs the whole test
# suite in both builds, then every fuzz target briefly (fuzz/run.sh).
set -euo pipefail
cd "$(dirname "$0")"
bash ./setup.sh

jobs=$(nproc)
status=0
for variant in release asan; do
  dir=build/test-$variant
  flags=(-DVELMORA_WERROR=ON)
  if [ "$variant" = asan ]; then
    flags+=(-DVELMORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DVELMORA_BENCH=OFF)
  else
    flags+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  fi
  echo "== $variant build"
  cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== $variant tests"
  ( cd "$dir" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
      ctest -j "$jobs" --output-on-failure --timeout 600 ) || status=1
done
echo "== fuzzers (15 s each)"
bash fuzz/run.sh 15 || status=1
exit $status
