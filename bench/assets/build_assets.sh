#!/usr/bin/env bash
# A clean build of every asset target on 8 cores (taskset -c 0-7, -j8):
# prints the seconds of each painter category and of the whole asset build.
# The programs that draw are built first, so the figures are the drawing.
#
#   bench/assets/build_assets.sh [BUILD_FOLDER]   (default: build/bench-assets)
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$src/build/bench-assets}
rm -rf "$out"
cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF >/dev/null
tools=$(ninja -C "$out" -t targets all | sed -n 's/^\(painter\|font_maker\|asset_sheets\|[a-z_]*art_painter\): .*/\1/p' | sort -u)
taskset -c 0-7 cmake --build "$out" -j8 --target $tools >/dev/null
# Every asset target the build has: fonts, interface art, race art, sounds.
targets=$(ninja -C "$out" -t targets all |
  sed -n 's/^\(game_fonts\|interface_art\|race_art\|[a-z_]*_sounds\|sounds\): phony$/\1/p' | sort -u)
start=$(date +%s.%N)
taskset -c 0-7 cmake --build "$out" -j8 --target $targets >/dev/null
end=$(date +%s.%N)
# The contact sheets and the screen preview, apart: they are for looking at.
taskset -c 0-7 cmake --build "$out" -j8 --target asset_sheets_pictures >/dev/null
sheets=$(date +%s.%N)
echo "asset targets: $(echo $targets)"
# Per step, from Ninja's log: start and end in milliseconds, then the output.
awk -F'\t' '$4 ~ /painter_stamps\// || $4 ~ /fonts\/.*\.fnt$/ {
    name = $4; sub(/.*\//, "", name); sub(/\.stamp$/, "", name)
    if (seen[name]++) next
    printf "%-24s %6.2f s\n", name, ($2 - $1) / 1000 }' "$out/.ninja_log" | sort -k2 -n -r
painting=$(awk -F'\t' '$4 ~ /painter_stamps\// { if (min == "" || $1 < min) min = $1; if ($2 > max) max = $2 }
  END { printf "%.2f", (max - min) / 1000 }' "$out/.ninja_log")
echo "interface painting (wall): ${painting} s"
echo "all asset targets (wall):  $(echo "$end - $start" | bc) s"
echo "contact sheets and preview: $(echo "$sheets - $end" | bc) s"
