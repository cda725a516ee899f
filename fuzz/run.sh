#!/usr/bin/env bash
# fuzz/run.sh SECONDS: builds the clang fuzz build (build/fuzz) when needed,
# runs every fuzz target for SECONDS, one per core, each starting from its
# seed corpus in fuzz/corpus/NAME/ and keeping what it finds new in a scratch
# folder, then prints per target executions, executions per second, coverage
# and any crash, leak or timeout with its input in base64. Exits nonzero on
# any finding. FUZZ_WORK=folder keeps the run's corpora and logs there (and a
# later run with the same folder goes on from them).
set -uo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: fuzz/run.sh SECONDS}
build=build/fuzz
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF \
    -DVELMORA_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 2
fi
cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-4}" --target fuzzers >/dev/null || {
  cmake --build "$build" -j 1 --target fuzzers 2>&1 | tail -40
  exit 2
}

work=${FUZZ_WORK:-$(mktemp -d "${TMPDIR:-/tmp}/velmora-fuzz-run.XXXXXX")}
mkdir -p "$work"
work=$(cd "$work" && pwd)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

runTarget() {
  local binary=$1 seconds=$2 work=$3
  local name=${binary##*/fuzz_}
  local dir=$work/$name
  mkdir -p "$dir/corpus" "$dir/findings"
  local seeds=()
  # Absolute paths: file-reading targets work inside a folder of their own.
  [ -d "fuzz/corpus/$name" ] && seeds=("$PWD/fuzz/corpus/$name")
  # -timeout: one input may take at most 10 s; -rss_limit_mb bounds memory.
  "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/findings/" "$dir/corpus" "${seeds[@]}" >"$dir/log" 2>&1
  echo $? >"$dir/status"
}
export -f runTarget

targets=("$PWD/$build"/fuzz/fuzz_*)
# One per core; when there are more targets than cores they all run at once
# anyway, so the run takes SECONDS and not a multiple of it.
parallel=$(nproc)
[ "${#targets[@]}" -gt "$parallel" ] && parallel=${#targets[@]}
printf '%s\n' "${targets[@]}" |
  xargs -P "$parallel" -I{} bash -c 'runTarget "$1" "$2" "$3"' _ {} "$seconds" "$work"

status=0
printf '%-20s %14s %10s %8s %8s  %s\n' target executions exec/s cov corpus result
for binary in "${targets[@]}"; do
  name=${binary##*/fuzz_}
  dir=$work/$name
  log=$dir/log
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  corpus=$(find "$dir/corpus" -type f | wc -l)
  result=ok
  findings=("$dir"/findings/*)
  if [ -e "${findings[0]}" ] || [ "$(cat "$dir/status" 2>/dev/null)" != 0 ]; then
    result=FINDING
    status=1
  fi
  printf '%-20s %14s %10s %8s %8s  %s\n' "$name" "${execs:-?}" "${rate:-?}" "${cov:-?}" \
    "$corpus" "$result"
done
for binary in "${targets[@]}"; do
  name=${binary##*/fuzz_}
  dir=$work/$name
  for finding in "$dir"/findings/*; do
    [ -e "$finding" ] || continue
    echo
    echo "== $name: ${finding##*/}"
    grep -E 'ERROR|SUMMARY|runtime error|fatal exit|#[0-9]+ 0x' "$dir/log" | head -30
    echo "-- input (base64); replay: echo ... | base64 -d > in; $binary in"
    base64 -w 0 "$finding"
    echo
  done
  if [ "$(cat "$dir/status" 2>/dev/null)" != 0 ] && [ ! -e "$dir/findings" -o -z "$(ls "$dir/findings")" ]; then
    echo
    echo "== $name ended with status $(cat "$dir/status" 2>/dev/null) and no saved input:"
    tail -20 "$dir/log"
  fi
done
echo
echo "corpora and logs: $work"
exit $status
